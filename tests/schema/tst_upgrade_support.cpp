#include "tst_upgrade_support.h"

#include "schema/model/Ddl.h"
#include "schema/model/Schema.h"
#include "schema/upgrade/SchemaCompletion.h"
#include "support/SchemaFixture.h"
#include "support/TestDatabase.h"

namespace tarvelune::test {

// Succeeds exactly when createVersion68Schema returns an empty message; that message is left in
// error either way, so on success error is empty.
bool createDatabaseAt(TestDatabase& database, int version, QString& error)
{
    error = createVersion68Schema(database, version);
    return error.isEmpty();
}

LiveCatalog readCatalog(Database& database)
{
    LiveCatalog catalog;
    // Widths come from the schema layer for both engines, so they are filled before the engine
    // split and are also part of the SQLite early return.
    catalog.widths = schema::enforcedWidths(database);
    if (database.engine() == Dialect::Sqlite) {
        QStringList tables;
        Rows names = database.query(QStringLiteral(
            "SELECT name, type FROM sqlite_master WHERE type IN ('table', 'index') AND name NOT LIKE 'sqlite_%'"));
        while (names.next()) {
            if (names.value(1).toString() == u"index")
                catalog.indexes.insert(names.value(0).toString().toLower());
            else
                tables.append(names.value(0).toString());
        }
        for (const QString& table : tables) {
            // operator[] creates the entry, so a table that reports no columns still appears as a
            // table key.
            QMap<QString, QString>& columns = catalog.columns[table.toLower()];
            Rows info = database.query(QStringLiteral("PRAGMA table_info(%1)").arg(table));
            while (info.next()) {
                // The type string is the declared type plus " not null" and " key" suffixes. For
                // example, an INTEGER PRIMARY KEY NOT NULL column reads "integer not null key".
                // SQLite reports pk as the column's position in the key, so any nonzero value adds
                // the suffix.
                QString type = info.value(QStringLiteral("type")).toString().toLower();
                if (info.value(QStringLiteral("notnull")).toInt())
                    type += QStringLiteral(" not null");
                if (info.value(QStringLiteral("pk")).toInt())
                    type += QStringLiteral(" key");
                columns.insert(info.value(QStringLiteral("name")).toString().toLower(), type);
            }
        }
        return catalog;
    }
    // On PostgreSQL, udt_name gives the internal type name (such as int4 or varchar) and
    // is_nullable is "YES" or "NO". No key suffix is added here, so the two engines never produce
    // the same type strings. current_schema() keeps other schemas on the server out of both
    // queries.
    Rows columns = database.query(QStringLiteral(
        "SELECT table_name, column_name, udt_name, is_nullable FROM information_schema.columns "
        "WHERE table_schema = current_schema()"));
    while (columns.next()) {
        QString type = columns.value(2).toString().toLower();
        if (columns.value(3).toString() == u"NO")
            type += QStringLiteral(" not null");
        catalog.columns[columns.value(0).toString().toLower()].insert(columns.value(1).toString().toLower(), type);
    }
    // pg_indexes also lists the indexes PostgreSQL creates for primary keys and unique
    // constraints, so those names take part in the comparison.
    Rows indexes = database.query(QStringLiteral("SELECT indexname FROM pg_indexes WHERE schemaname = current_schema()"));
    while (indexes.next())
        catalog.indexes.insert(indexes.value(0).toString().toLower());
    return catalog;
}

// Reports tables missing from actual first, then, for each table both sides have, its missing,
// retyped and extra columns. After that come extra tables, width mismatches, extra widths and
// index differences. An extra table is reported once, never column by column.
QStringList catalogDifferences(const LiveCatalog& expected, const LiveCatalog& actual)
{
    QStringList differences;
    for (auto table = expected.columns.cbegin(); table != expected.columns.cend(); ++table) {
        if (!actual.columns.contains(table.key())) {
            differences << QStringLiteral("missing table %1").arg(table.key());
            continue;
        }
        const QMap<QString, QString>& found = actual.columns[table.key()];
        for (auto column = table->cbegin(); column != table->cend(); ++column) {
            // In the retyped message the live value comes first: "column t.c: integer instead of
            // real" means actual holds integer where expected holds real.
            if (!found.contains(column.key()))
                differences << QStringLiteral("missing column %1.%2").arg(table.key(), column.key());
            else if (found[column.key()] != column.value())
                differences << QStringLiteral("column %1.%2: %3 instead of %4")
                                   .arg(table.key(), column.key(), found[column.key()], column.value());
        }
        for (auto column = found.cbegin(); column != found.cend(); ++column) {
            if (!table->contains(column.key()))
                differences << QStringLiteral("extra column %1.%2").arg(table.key(), column.key());
        }
    }
    for (auto table = actual.columns.cbegin(); table != actual.columns.cend(); ++table) {
        if (!expected.columns.contains(table.key()))
            differences << QStringLiteral("extra table %1").arg(table.key());
    }
    // A width absent from actual reads as 0 through value(). So an expected width of 40 on t.c
    // with no check in the live database reports "width of t.c: 0 instead of 40".
    for (auto width = expected.widths.cbegin(); width != expected.widths.cend(); ++width)
        if (actual.widths.value(width.key()) != width.value())
            differences << QStringLiteral("width of %1: %2 instead of %3")
                               .arg(width.key())
                               .arg(actual.widths.value(width.key()))
                               .arg(width.value());
    for (auto width = actual.widths.cbegin(); width != actual.widths.cend(); ++width)
        if (!expected.widths.contains(width.key()))
            differences << QStringLiteral("extra width check on %1").arg(width.key());
    // QSet subtraction keeps the names found on one side only; these lines follow set iteration
    // order, which is not sorted.
    for (const QString& index : expected.indexes - actual.indexes)
        differences << QStringLiteral("missing index %1").arg(index);
    for (const QString& index : actual.indexes - expected.indexes)
        differences << QStringLiteral("extra index %1").arg(index);
    return differences;
}

// Both engines match a lower-cased name: SQLite through lower(name), PostgreSQL against table_name
// as stored, which is lower case for tables created with unquoted identifiers.
bool tableExists(Database& database, const QString& table)
{
    if (database.engine() == Dialect::Sqlite)
        return count(database, QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND lower(name) = ?"),
                     {table.toLower()}) > 0;
    return count(database, QStringLiteral("SELECT COUNT(*) FROM information_schema.tables "
                                          "WHERE table_schema = current_schema() AND table_name = ?"),
                 {table.toLower()}) > 0;
}

bool columnExists(Database& database, const QString& table, const QString& column)
{
    if (database.engine() == Dialect::Sqlite) {
        Rows info = database.query(QStringLiteral("PRAGMA table_info(%1)").arg(table));
        while (info.next()) {
            if (info.value(QStringLiteral("name")).toString().compare(column, Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    }
    return count(database, QStringLiteral("SELECT COUNT(*) FROM information_schema.columns "
                                          "WHERE table_schema = current_schema() AND table_name = ? AND column_name = ?"),
                 {table.toLower(), column.toLower()}) > 0;
}

// Binds values to the statement and converts its single value to a 64-bit integer; a null result
// converts to 0.
qint64 count(Database& database, const QString& text, const QVariantList& values)
{
    return database.scalar(SqlStatement(text, values)).toLongLong();
}

// A table unknown at version counts as success with nothing written, so callers can pass the same
// rows for every version. Keys that are not columns at that version are dropped silently. For
// example, {Nome, NovaColuna} against a version without NovaColuna inserts only Nome.
bool insertAt(Database& database, int version, const QString& table, const QVariantMap& values, QString& error)
{
    const schema::Schema at = schema::schemaAt(version);
    const schema::TableDef* definition = at.table(table);
    if (!definition)
        return true;
    QStringList columns;
    QVariantList bound;
    for (auto value = values.cbegin(); value != values.cend(); ++value) {
        if (definition->column(value.key())) {
            columns << value.key();
            bound << value.value();
        }
    }
    // On failure error becomes "table: description" from the engine; on success error is left
    // untouched.
    const DbResult result = database.exec(schema::insertStatement(table, columns, bound));
    if (!result.ok)
        error = QStringLiteral("%1: %2").arg(table, result.description);
    return result.ok;
}

} // namespace tarvelune::test
