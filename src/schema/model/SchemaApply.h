#pragma once
#include "schema/model/Schema.h"

#include <QList>
#include <QString>

namespace tarvelune {
class Database;
}

namespace tarvelune::schema {

// Outcome of a schema operation: the first statement that failed stops it.
struct ApplyResult {
    bool ok = true;
    QString statement;   // the failed statement
    QString error;       // the engine's description

    explicit operator bool() const { return ok; }
    static ApplyResult failure(QString statement, QString error) { return {false, std::move(statement), std::move(error)}; }
};

// None of these functions opens or commits a transaction: the caller decides
// (new-database creation and each upgrade step run in one).

// Creates the tables, indexes and foreign keys of schemaAt(version) in an empty
// database. On PostgreSQL the citext extension must exist first (see
// ensureEngineExtensions).
ApplyResult createTables(Database& database, int version = kSchemaVersion);

// Inserts the fixed rows of schemaAt(version): Fixed and NewDatabaseOnly sets as
// they stand, PerUnit sets once for each of `units` (a new database: {7}).
ApplyResult insertFixedRows(Database& database, int version = kSchemaVersion, const QList<qint64>& units = {7});

// PostgreSQL: CREATE EXTENSION IF NOT EXISTS citext. Nothing on other engines.
ApplyResult ensureEngineExtensions(Database& database);

// What step k added, applied to a database at version k - 1. The upgrade runs it
// at the start of step k, then its own data moves.
enum class StepPhase {
    // Everything but removals: new tables, ALTER TABLE ADD COLUMN (with the fill
    // value written into existing rows), retypes (values kept), primary keys,
    // indexes, foreign keys where the engine allows (SQLite cannot add one to an
    // existing column; a new column gets its REFERENCES inline), and the step's
    // Fixed rows plus its PerUnit rows for every unit listed in
    // ConfiguracaoUnidadeOperacional. NewDatabaseOnly rows are left to the step.
    AddAndSeed,
    // Dropped columns and tables, after the step has moved what it needs from them.
    Remove,
    All,
};
ApplyResult applyStepChanges(Database& database, int step, StepPhase phase = StepPhase::All);

// Single operations, for steps whose data moves must sit between them.
ApplyResult addColumn(Database& database, const QString& table, const ColumnDef& column, int version);
ApplyResult dropColumn(Database& database, const QString& table, const QString& column);
// Changes a column's type keeping its values (SQLite: through a temporary column,
// so the column moves to the end of the table).
ApplyResult retypeColumn(Database& database, const QString& table, const ColumnDef& column, int version);
ApplyResult insertRowSet(Database& database, const FixedRowSet& rows, int version, const QList<qint64>& units);

// The operational units of an existing database (SELECT UnidadeOperacionalID
// FROM ConfiguracaoUnidadeOperacional), in ascending order.
QList<qint64> operationalUnits(Database& database);

} // namespace tarvelune::schema
