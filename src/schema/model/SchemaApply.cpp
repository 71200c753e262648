/*
 * Applies the schema model to a live database: the tables and fixed rows of a new one, and one
 * upgrade step of an existing one. Each statement goes through Database::exec, and the first
 * failure stops the operation with that statement's text and the engine's description, while
 * earlier statements stay applied. applyStepChanges turns stepChanges into engine-specific DDL in
 * a fixed order: creations, columns, retypes and primary keys, then indexes and foreign keys, then
 * rows, with drops last. Row sets go in by the catalogue's dependency order, so rows that others
 * refer to exist first.
 */
#include "schema/model/SchemaApply.h"

#include "platform/db/ColumnTypes.h"
#include "platform/db/Database.h"
#include "platform/db/TextWidths.h"
#include "schema/model/Ddl.h"

#include <QHash>

#include <algorithm>

namespace tarvelune::schema {

namespace {

// A default ApplyResult is a success; a failure records the statement's text without its bound
// values.
ApplyResult run(Database& database, const SqlStatement& statement)
{
    const DbResult result = database.exec(statement);
    if (!result.ok)
        return ApplyResult::failure(statement.text, result.description);
    return {};
}

ApplyResult runAll(Database& database, const QStringList& statements)
{
    for (const QString& statement : statements)
        if (ApplyResult result = run(database, statement); !result)
            return result;
    return {};
}

// Searches the full history, so callers check existsAt for the version themselves.
const TableDef* catalogTable(const QString& name)
{
    for (const TableDef& table : tableCatalog())
        if (table.name.compare(name, Qt::CaseInsensitive) == 0)
            return &table;
    return nullptr;
}

// Position of each table in dependency order, so rows go in after the rows they refer to.
int dependencyRank(const QString& table)
{
    // Ranks follow the catalogue, where key targets precede the tables that refer to them; a table
    // absent from it ranks 0 and sorts first. The stable_sort below keeps step order among sets of
    // equal rank.
    static const QHash<QString, int> ranks = [] {
        QHash<QString, int> result;
        const QList<TableDef>& catalog = tableCatalog();
        for (int i = 0; i < catalog.size(); ++i)
            result.insert(catalog[i].name.toLower(), i);
        return result;
    }();
    return ranks.value(table.toLower(), 0);
}

QList<FixedRowSet> inInsertOrder(QList<FixedRowSet> sets)
{
    std::stable_sort(sets.begin(), sets.end(), [](const FixedRowSet& a, const FixedRowSet& b) {
        return dependencyRank(a.table) < dependencyRank(b.table);
    });
    return sets;
}

} // namespace

ApplyResult ensureEngineExtensions(Database& database)
{
    if (database.engine() != Dialect::PostgreSql)
        return {};
    return run(database, QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"));
}

// schemaStatements emits tables, then indexes, then foreign keys, so every key's target exists
// before its constraint.
ApplyResult createTables(Database& database, int version)
{
    return runAll(database, schemaStatements(schemaAt(version), database.engine()));
}

ApplyResult insertRowSet(Database& database, const FixedRowSet& rows, int version, const QList<qint64>& units)
{
    Q_UNUSED(version)
    const int unitColumn = rows.scope == RowScope::PerUnit ? rows.columns.indexOf(rows.unitColumn) : -1;
    const QList<qint64> targets = unitColumn >= 0 ? units : QList<qint64>{0};
    for (qint64 unit : targets)
        for (QVariantList values : rows.rows) {
            if (unitColumn >= 0)
                values[unitColumn] = unit;
            if (ApplyResult result = run(database, insertStatement(rows.table, rows.columns, values)); !result)
                return result;
        }
    return {};
}

ApplyResult insertFixedRows(Database& database, int version, const QList<qint64>& units)
{
    for (const FixedRowSet& set : inInsertOrder(schemaAt(version).rows))
        if (ApplyResult result = insertRowSet(database, set, version, units); !result)
            return result;
    return {};
}

QList<qint64> operationalUnits(Database& database)
{
    QList<qint64> units;
    // An empty ConfiguracaoUnidadeOperacional gives no units, and PerUnit sets then insert
    // nothing.
    Rows rows = database.query(
        QStringLiteral("SELECT UnidadeOperacionalID FROM ConfiguracaoUnidadeOperacional ORDER BY UnidadeOperacionalID"));
    while (rows.next())
        units.append(rows.value(0).toLongLong());
    return units;
}

ApplyResult addColumn(Database& database, const QString& table, const ColumnDef& column, int version)
{
    const Dialect engine = database.engine();
    // Checked before any statement runs, so the table is left as it was.
    if (engine == Dialect::Sqlite && column.notNull && !column.fill.isValid())
        return ApplyResult::failure(table + QLatin1Char('.') + column.name,
                                    QStringLiteral("a NOT NULL column added to an existing table needs a fill value"));
    QString definition = columnDefinition(table, column, engine, version);
    // SQLite takes a new column's foreign key only inline.
    const TableDef* def = catalogTable(table);
    // The key is attached only when it exists at the version and its target table does too; it
    // refers to the target's primary-key column.
    if (engine == Dialect::Sqlite && def)
        for (const ForeignKeyDef& key : def->foreignKeys)
            if (key.column.compare(column.name, Qt::CaseInsensitive) == 0 && key.existsAt(version)
                && catalogTable(key.table) && catalogTable(key.table)->existsAt(version))
                definition += QStringLiteral(" CONSTRAINT %1 REFERENCES %2 (%3)")
                                  .arg(foreignKeyConstraintName(table, key, engine), key.table,
                                       catalogTable(key.table)->primaryKey);
    // SQL Server writes ADD without COLUMN.
    const QString keyword = engine == Dialect::SqlServer || engine == Dialect::SqlServerTc ? QStringLiteral("ADD")
                                                                                          : QStringLiteral("ADD COLUMN");
    if (ApplyResult result = run(database, QStringLiteral("ALTER TABLE %1 %2 %3").arg(table, keyword, definition));
        !result)
        return result;
    // A NOT NULL column receives its fill as its DEFAULT, which the engine writes into existing
    // rows as it adds the column; a nullable one gets the fill here, as a bound value, in every
    // row.
    if (column.fill.isValid() && !column.notNull)
        return run(database, SqlStatement(QStringLiteral("UPDATE %1 SET %2 = ?").arg(table, column.name), {column.fill}));
    return {};
}

ApplyResult dropColumn(Database& database, const QString& table, const QString& column)
{
    return run(database, QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(table, column));
}

ApplyResult retypeColumn(Database& database, const QString& table, const ColumnDef& column, int version)
{
    const Dialect engine = database.engine();
    const QString newType = columnType(engine, column.kindAt(version), column.sizeAt(version));
    const QString oldType = columnType(engine, column.formerKind, column.formerSize);
    // PostgreSQL keeps texts unbounded, so a width change alone still replaces the named check;
    // USING casts the stored values, and all changes go in one ALTER TABLE.
    if (engine == Dialect::PostgreSql) {
        // The width lives in the column's check: a new width replaces it.
        QStringList changes;
        if (newType != oldType)
            changes << QStringLiteral("ALTER COLUMN %1 TYPE %2 USING %1::%2").arg(column.name, newType);
        const QString check = widthCheck(table, column, engine, version);
        if (!check.isEmpty())
            changes << QStringLiteral("DROP CONSTRAINT IF EXISTS %1").arg(widthCheckName(table, column.name))
                    << QStringLiteral("ADD") + check;
        if (changes.isEmpty())
            return {};
        return run(database, QStringLiteral("ALTER TABLE %1 %2").arg(table, changes.join(QStringLiteral(", "))));
    }
    // Elsewhere nothing runs when the type is unchanged and no width check applies; SQLite
    // rebuilds a checked column even then, because the check belongs to the column's definition,
    // while SQL Server alters the type in place.
    if (newType == oldType && widthCheck(table, column, engine, version).isEmpty())
        return {};
    if (engine != Dialect::Sqlite)
        return run(database, QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 %3").arg(table, column.name, newType));

    // SQLite keeps declared types: move the values through a temporary column.
    ColumnDef temporary = column;
    // The copy is nullable, so it can be added to a table that already has rows; its name is the
    // column's name with X appended.
    temporary.name = column.name + QStringLiteral("X");
    temporary.notNull = false;
    // Copy out, drop, re-add with the version's definition, copy back, drop the copy.
    const QStringList statements{
        QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(table, columnDefinition(table, temporary, engine, version)),
        QStringLiteral("UPDATE %1 SET %2 = %3").arg(table, temporary.name, column.name),
        QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(table, column.name),
        QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(table, columnDefinition(table, column, engine, version)),
        QStringLiteral("UPDATE %1 SET %2 = %3").arg(table, column.name, temporary.name),
        QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(table, temporary.name),
    };
    return runAll(database, statements);
}

ApplyResult applyStepChanges(Database& database, int step, StepPhase phase)
{
    const Dialect engine = database.engine();
    const StepChanges changes = stepChanges(step);

    if (phase != StepPhase::Remove) {
        for (const TableDef& table : changes.createdTables)
            if (ApplyResult result = run(database, createTableStatement(table, engine, step)); !result)
                return result;
        for (const auto& added : changes.addedColumns)
            if (ApplyResult result = addColumn(database, added.table, added.column, step); !result)
                return result;
        for (const auto& retyped : changes.retypedColumns)
            if (ApplyResult result = retypeColumn(database, retyped.table, retyped.column, step); !result)
                return result;
        for (const QString& name : changes.addedPrimaryKeys) {
            // SQLite cannot add a primary key to an existing table, so it gets a unique index
            // under the constraint's name instead. The name came from the catalogue through
            // stepChanges, so this lookup finds it.
            const TableDef* table = catalogTable(name);
            const QString statement =
                engine == Dialect::Sqlite
                    ? QStringLiteral("CREATE UNIQUE INDEX %1 ON %2 (%3)")
                          .arg(primaryKeyConstraintName(*table, engine), table->name, table->primaryKey)
                    : QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT %2 PRIMARY KEY (%3)")
                          .arg(table->name, primaryKeyConstraintName(*table, engine), table->primaryKey);
            if (ApplyResult result = run(database, statement); !result)
                return result;
        }
        // Indexes and keys run once every table and column of the step exists, so a key may target
        // a table created in this same step.
        QStringList statements;
        for (const TableDef& table : changes.createdTables)
            statements += createIndexStatements(table, engine, step);
        for (const auto& added : changes.addedIndexes) {
            // A holder carrying only the new index lets createIndexStatements emit just that one.
            TableDef holder;
            holder.name = added.table;
            holder.indexes = {added.index};
            statements += createIndexStatements(holder, engine, step);
        }
        // On SQLite, new tables hold their keys inside CREATE TABLE and new columns get them
        // inline in addColumn, so none are added here.
        if (engine != Dialect::Sqlite) {
            for (const TableDef& table : changes.createdTables)
                statements += foreignKeyStatements(table, engine, step);
            for (const auto& added : changes.addedForeignKeys) {
                TableDef holder;
                holder.name = added.table;
                holder.foreignKeys = {added.foreignKey};
                statements += foreignKeyStatements(holder, engine, step);
            }
        }
        if (ApplyResult result = runAll(database, statements); !result)
            return result;

        QList<FixedRowSet> seeded;
        for (const FixedRowSet& set : changes.rows)
            if (set.scope != RowScope::NewDatabaseOnly)
                seeded.append(set);
        // Units are read once per step, after the step's tables exist, and serve every PerUnit
        // set.
        const QList<qint64> units = operationalUnits(database);
        for (const FixedRowSet& set : inInsertOrder(seeded))
            if (ApplyResult result = insertRowSet(database, set, step, units); !result)
                return result;
    }

    // Remove and All; columns are dropped before tables.
    if (phase != StepPhase::AddAndSeed) {
        for (const auto& removed : changes.removedColumns)
            if (ApplyResult result = dropColumn(database, removed.table, removed.column.name); !result)
                return result;
        for (const QString& table : changes.droppedTables)
            if (ApplyResult result = run(database, QStringLiteral("DROP TABLE %1").arg(table)); !result)
                return result;
    }
    return {};
}

} // namespace tarvelune::schema
