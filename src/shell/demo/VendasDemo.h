#pragma once
#include "schema/model/SchemaApply.h"

#include <QDate>

namespace tarvelune {

class Database;

// A few transactions of each kind (sales, service renderings, both, other
// exits) for the unit's clients, saved by the transaction rules as the
// transaction window saves them, with the registers they need: natures of
// operation, items, a service and two payment conditions (one settled in
// cash). Runs inside the caller's transaction.
schema::ApplyResult preencherVendasDemo(Database& database, qint64 unidade, const QDate& hoje);

} // namespace tarvelune
