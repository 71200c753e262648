#pragma once
#include "schema/model/SchemaApply.h"

#include <QMap>
#include <QString>
#include <QStringList>

namespace tarvelune {
class Database;
}

namespace tarvelune::schema {

// What a database at the program's version holds when an earlier program made
// or upgraded it, measured against a new one: the declared indexes and the
// width checks of the text columns. Completing it adds what is missing and
// touches no row.

// The tables beyond the version history (TableDef::complementar) that the
// database lacks (their names).
QStringList missingComplementaryTables(Database& database);

// The declared indexes of the current schema that the database lacks (their names).
QStringList missingIndexes(Database& database);

// The widths the database enforces: "table.column" in lower case -> width,
// whether by the column's own check (a new database) or by the width
// triggers of a completed one (SQLite) or a check added later (PostgreSQL).
QMap<QString, int> enforcedWidths(Database& database);

// Creates the missing complementary tables, the missing indexes and, for every text column without a width
// check, the check: on PostgreSQL a named CHECK added NOT VALID, on SQLite
// (which cannot add a check to an existing table) one trigger before insert
// and one before update per table, each refusing a longer text with the same
// check name. Rows already holding a longer text are kept as they are, and
// writing them back unchanged is refused with the field's message until the
// text is shortened. Runs inside the caller's transaction.
ApplyResult completeSchema(Database& database);

// The same in a transaction of its own, for a database opened at the
// program's version: nothing is done when nothing is missing, and a lock
// held by another workstation makes it give up (PostgreSQL waits 2 s) rather
// than hold up the start; it is tried again at the next start.
ApplyResult completeOpenedDatabase(Database& database);

} // namespace tarvelune::schema
