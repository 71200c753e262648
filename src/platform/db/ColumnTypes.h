#pragma once
#include "platform/db/Dialect.h"

#include <QString>

namespace tarvelune {

// Column kinds of the schema, and their types on each engine. Texts compare
// without regard to case (Portuguese letters included) on every engine.
enum class ColumnKind { Text, Memo, Long, Double, YesNo, Date, DateTime, Time };

// The SQL type for a column. `engine` is the engine that stores the data
// (Database::engine()), not the way it is reached.
QString columnType(Dialect engine, ColumnKind kind, int textSize = 50);

} // namespace tarvelune
