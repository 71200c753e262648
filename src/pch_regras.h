#pragma once
// Precompiled header of the rules libraries: Qt Core and Sql only.
#include <QtCore/QtCore>
#include <QtSql/QtSql>
#include <functional>
#include <memory>
#include <optional>
#include <vector>
