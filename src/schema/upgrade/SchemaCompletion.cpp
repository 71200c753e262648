/*
 * Compares the catalogue of an SQLite or PostgreSQL database with the current model, and adds the
 * complementary tables, indexes and text-width checks that it lacks. The readers reduce the
 * catalogue to lower-case names or "table.column" keys, so they match the model whatever the case.
 * completeSchema adds tables, then indexes, then widths, and stops at the first failing statement.
 * completeOpenedDatabase skips all of this while the completion mark holds. Otherwise it works in
 * its own transaction and rewrites the mark.
 */
#include "schema/upgrade/SchemaCompletion.h"

#include "platform/db/Database.h"
#include "platform/db/TextWidths.h"
#include "schema/model/Ddl.h"
#include "schema/model/Schema.h"
#include "schema/upgrade/CompletionMark.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace tarvelune::schema {

namespace {

// Lower-casing both halves lets SQLite names, PostgreSQL's folded names and the model's spellings
// match; ("Cliente", "Nome") gives "cliente.nome".
QString key(const QString& table, const QString& column)
{
    return table.toLower() + QLatin1Char('.') + column.toLower();
}

// A default ApplyResult means success, which the callers' `!result` tests rely on. A failure
// carries the statement text and the engine's description.
ApplyResult run(Database& database, const QString& statement)
{
    const DbResult result = database.exec(statement);
    if (!result.ok)
        return ApplyResult::failure(statement, result.description);
    return {};
}

QSet<QString> liveIndexes(Database& database)
{
    QSet<QString> names;
    // On PostgreSQL only the current schema is read, so an index in another schema never counts as
    // present.
    Rows rows = database.query(database.engine() == Dialect::Sqlite
                                   ? QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index'")
                                   : QStringLiteral("SELECT indexname FROM pg_indexes WHERE schemaname = current_schema()"));
    while (rows.next())
        names.insert(rows.value(0).toString().toLower());
    return names;
}

// The columns of the database's tables, "table.column" in lower case.
QSet<QString> liveColumns(Database& database)
{
    QSet<QString> columns;
    if (database.engine() == Dialect::Sqlite) {
        Rows rows = database.query(QStringLiteral(
            "SELECT m.name, p.name FROM sqlite_master m, pragma_table_info(m.name) p WHERE m.type = 'table'"));
        while (rows.next())
            columns.insert(key(rows.value(0).toString(), rows.value(1).toString()));
    } else {
        Rows rows = database.query(QStringLiteral(
            "SELECT table_name, column_name FROM information_schema.columns WHERE table_schema = current_schema()"));
        while (rows.next())
            columns.insert(key(rows.value(0).toString(), rows.value(1).toString()));
    }
    return columns;
}

// Fixed names let completeSchema drop and recreate a table's two triggers; table Cliente with
// event "U" gives "LG_Cliente_U".
QString triggerName(const QString& table, const QString& event)
{
    return QStringLiteral("LG_%1_%2").arg(table, event);
}

// One trigger per event: each column's test refuses with the column's check name.
QString widthTrigger(const QString& table, const QString& event, const QList<TextColumnWidth>& columns)
{
    // Each column adds one SELECT that aborts when the new text is longer than the width. The
    // message has the form of SQLite's own failed-check message, with the column's check name.
    // With width 100, a text of 101 characters aborts and one of 100 passes.
    QString body;
    for (const TextColumnWidth& column : columns)
        body += QStringLiteral("SELECT RAISE(ABORT, 'CHECK constraint failed: %1') WHERE length(NEW.%2) > %3; ")
                    .arg(widthCheckName(table, column.column), column.column)
                    .arg(column.width);
    // Event "I" gives BEFORE INSERT, and any other event gives BEFORE UPDATE.
    return QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW BEGIN %4END")
        .arg(triggerName(table, event), event == u"I" ? QStringLiteral("INSERT") : QStringLiteral("UPDATE"), table, body);
}

QStringList missingFrom(const QSet<QString>& live)
{
    // Names come back spelled as the model spells them, in the model's order, although they are
    // compared in lower case.
    QStringList missing;
    for (const TableDef& table : currentTables())
        for (const IndexDef& index : table.indexes)
            if (!live.contains(index.name.toLower()))
                missing.append(index.name);
    return missing;
}

} // namespace

QStringList missingComplementaryTables(Database& database)
{
    QSet<QString> live;
    Rows rows = database.query(database.engine() == Dialect::Sqlite
                                   ? QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")
                                   : QStringLiteral("SELECT table_name FROM information_schema.tables "
                                                    "WHERE table_schema = current_schema()"));
    while (rows.next())
        live.insert(rows.value(0).toString().toLower());
    QStringList missing;
    for (const TableDef& table : currentTables())
        if (table.complementar && !live.contains(table.name.toLower()))
            missing.append(table.name);
    return missing;
}

QStringList missingIndexes(Database& database)
{
    return missingFrom(liveIndexes(database));
}

namespace {

// SQLite: "CHECK (length(Nome) <= 100)" in a table, "length(NEW.Nome) > 100"
// in a width trigger; PostgreSQL: "CHECK ((length((nome)::text) <= 100))".
void addWidths(QMap<QString, int>& widths, const QString& table, const QString& declaration)
{
    // Accepts the three forms above: extra parentheses, an optional NEW. prefix, optional quotes
    // and an optional ::text cast, then <= or > and a number. Capture 1 is the column and capture
    // 2 the width. Both operators yield the same width because a trigger refuses exactly what the
    // check would allow.
    static const QRegularExpression check(
        QStringLiteral("length\\(\\(*(?:NEW\\.)?\"?(\\w+)\"?\\)*(?:::text\\))?\\s*(?:<=|>)\\s*(\\d+)"),
        QRegularExpression::CaseInsensitiveOption);
    if (!declaration.contains(QLatin1String("length("), Qt::CaseInsensitive))
        return;
    QRegularExpressionMatchIterator it = check.globalMatch(declaration);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        // A later match for the same key overwrites an earlier one, so when a table check and a
        // trigger name the same column, the one read last counts.
        widths.insert(key(table, match.captured(1)), match.captured(2).toInt());
    }
}

QMap<QString, int> widthsDeclared(Database& database, bool withTriggers)
{
    QMap<QString, int> widths;
    // On SQLite, withTriggers decides whether triggers are read besides tables. On PostgreSQL only
    // CHECK constraints of the current schema are read, and the flag is ignored.
    const QString text = database.engine() == Dialect::Sqlite
        ? QStringLiteral("SELECT tbl_name, sql FROM sqlite_master WHERE type IN ('table', %1) AND sql IS NOT NULL")
              .arg(withTriggers ? QStringLiteral("'trigger'") : QStringLiteral("'table'"))
        : QStringLiteral("SELECT cl.relname, pg_get_constraintdef(co.oid) FROM pg_constraint co "
                         "JOIN pg_class cl ON cl.oid = co.conrelid JOIN pg_namespace ns ON ns.oid = cl.relnamespace "
                         "WHERE co.contype = 'c' AND ns.nspname = current_schema()");
    Rows rows = database.query(text);
    while (rows.next())
        addWidths(widths, rows.value(0).toString(), rows.value(1).toString());
    return widths;
}

// Whether every text column has its width enforced as declared.
bool widthsComplete(const QMap<QString, int>& enforced)
{
    // A column missing from the map reads as 0, which differs from any nonzero width, so that
    // column counts as unenforced.
    for (const TextColumnWidth& column : textColumnWidths())
        if (enforced.value(key(column.table, column.column)) != column.width)
            return false;
    return true;
}

// What the check at the start needs of an SQLite database, in one reading of
// its schema: its tables, its indexes, and the widths its tables and
// triggers enforce.
bool sqliteComplete(Database& database)
{
    QSet<QString> tables;
    QSet<QString> indexes;
    QMap<QString, int> enforced;
    Rows rows = database.query(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master "
                                              "WHERE type IN ('index', 'table', 'trigger')"));
    while (rows.next()) {
        const QString type = rows.value(0).toString();
        if (type == u"index") {
            indexes.insert(rows.value(1).toString().toLower());
            continue;
        }
        if (type == u"table")
            tables.insert(rows.value(1).toString().toLower());
        // A trigger's widths are keyed by its tbl_name, so they count for the table the trigger
        // guards.
        addWidths(enforced, rows.value(2).toString(), rows.value(3).toString());
    }
    // A failed reading counts as incomplete, which leads on to completion rather than skipping it.
    if (!rows.ok())
        return false;
    for (const TableDef& table : currentTables())
        if (table.complementar && !tables.contains(table.name.toLower()))
            return false;
    return missingFrom(indexes).isEmpty() && widthsComplete(enforced);
}

} // namespace

QMap<QString, int> enforcedWidths(Database& database)
{
    return widthsDeclared(database, true);
}

ApplyResult completeSchema(Database& database)
{
    const Dialect engine = database.engine();
    if (engine != Dialect::Sqlite && engine != Dialect::PostgreSql)
        return {};

    const QStringList lackingTables = missingComplementaryTables(database);
    for (const TableDef& table : currentTables()) {
        if (!lackingTables.contains(table.name))
            continue;
        // Tables are created before the columns and indexes are read below, so the new tables'
        // columns count and their indexes get made.
        for (const QString& statement :
             QStringList{createTableStatement(table, engine)} + foreignKeyStatements(table, engine))
            if (ApplyResult result = run(database, statement); !result)
                return result;
    }

    // An index on a column the database does not have yet (a database of an
    // earlier version) is left to the step that adds the column.
    const QSet<QString> columns = liveColumns(database);
    // An index qualifies only when every one of its columns exists.
    const auto columnsExist = [&](const QString& table, const IndexDef& index) {
        return std::all_of(index.columns.begin(), index.columns.end(),
                           [&](const QString& column) { return columns.contains(key(table, column)); });
    };
    for (const QString& name : missingIndexes(database))
        for (const TableDef& table : currentTables())
            for (const IndexDef& index : table.indexes)
                if (index.name == name && columnsExist(table.name, index)) {
                    // A holder carrying only this index makes createIndexStatements produce it
                    // alone, without the table's other indexes.
                    TableDef holder;
                    holder.name = table.name;
                    holder.indexes = {index};
                    for (const QString& statement : createIndexStatements(holder, engine))
                        if (ApplyResult result = run(database, statement); !result)
                            return result;
                }

    // On SQLite, ownChecks leaves out triggers: the triggers are rebuilt from scratch and must
    // cover every column that the table's own checks miss. On PostgreSQL the two maps are the
    // same.
    const QMap<QString, int> enforced = enforcedWidths(database);
    const QMap<QString, int> ownChecks = engine == Dialect::Sqlite ? widthsDeclared(database, false) : enforced;
    QMap<QString, QList<TextColumnWidth>> missing; // by table, in the catalogue's order of columns
    QStringList tableOrder;
    for (const TextColumnWidth& column : textColumnWidths()) {
        const QString name = key(column.table, column.column);
        if (!columns.contains(name) || enforced.value(name) == column.width)
            continue;
        // tableOrder keeps each table's first appearance in the catalogue, an order that the
        // QMap's sorted keys would not give.
        if (!missing.contains(column.table))
            tableOrder.append(column.table);
        missing[column.table].append(column);
    }

    for (const QString& table : tableOrder) {
        const QList<TextColumnWidth>& lacking = missing.value(table);
        if (engine == Dialect::PostgreSql) {
            // NOT VALID: rows already holding a longer text stay as they are.
            QStringList changes;
            // Dropping the named check first lets a check of another width be replaced. Two
            // lacking columns give four clauses in a single ALTER TABLE.
            for (const TextColumnWidth& column : lacking)
                changes << QStringLiteral("DROP CONSTRAINT IF EXISTS %1").arg(widthCheckName(table, column.column))
                        << QStringLiteral("ADD %1 NOT VALID").arg(widthCheckClause(table, column.column, column.width));
            if (ApplyResult result =
                    run(database, QStringLiteral("ALTER TABLE %1 %2").arg(table, changes.join(QStringLiteral(", "))));
                !result)
                return result;
            continue;
        }
        // SQLite: the triggers cover every column the table's own checks do not.
        QList<TextColumnWidth> byTrigger;
        // All the table's columns without their own check are gathered, not only the lacking ones,
        // because dropping the old trigger also removes the checks it held.
        for (const TextColumnWidth& column : textColumnWidths())
            if (column.table == table && columns.contains(key(table, column.column))
                && ownChecks.value(key(table, column.column)) != column.width)
                byTrigger.append(column);
        for (const QString& event : {QStringLiteral("I"), QStringLiteral("U")}) {
            if (ApplyResult result = run(database, QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(triggerName(table, event)));
                !result)
                return result;
            if (ApplyResult result = run(database, widthTrigger(table, event, byTrigger)); !result)
                return result;
        }
    }
    return {};
}

ApplyResult completeOpenedDatabase(Database& database)
{
    const Dialect engine = database.engine();
    if (engine != Dialect::Sqlite && engine != Dialect::PostgreSql)
        return {};
    // Nothing of the schema changed since a start found it complete.
    if (completionMarked(database))
        return {};
    // SQLite reads its catalogue in one query; PostgreSQL runs the separate readers.
    const bool complete = engine == Dialect::Sqlite
        ? sqliteComplete(database)
        : missingComplementaryTables(database).isEmpty() && missingIndexes(database).isEmpty()
            && widthsComplete(enforcedWidths(database));
    // A complete SQLite database still opens the transaction so that the mark gets written.
    // PostgreSQL keeps no mark, so it stops here.
    if (complete && engine != Dialect::Sqlite)
        return {};
    Transaction transaction(database);
    if (!transaction.started())
        return ApplyResult::failure(QStringLiteral("BEGIN"), QStringLiteral("a transação não pôde ser iniciada"));
    // SET LOCAL confines the 2 s limit to this transaction, so a locked table makes the completion
    // give up instead of waiting.
    if (engine == Dialect::PostgreSql)
        if (ApplyResult result = run(database, QStringLiteral("SET LOCAL lock_timeout = '2s'")); !result)
            return result;
    // When complete is true here, the engine is SQLite and only the mark is written.
    ApplyResult result = complete ? ApplyResult{} : completeSchema(database);
    // The mark is not the database's data: failing to leave it only means
    // the next start examines the schema again.
    if (result && !markCompletion(database))
        qWarning("Tarvelune: the complete schema could not be marked; the next start examines it again");
    if (result && !transaction.commit())
        result = ApplyResult::failure(QStringLiteral("COMMIT"), QStringLiteral("a transação não pôde ser confirmada"));
    return result;
}

} // namespace tarvelune::schema
