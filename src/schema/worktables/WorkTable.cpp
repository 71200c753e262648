/*
 * Gives access to a work table whose rows are split by workstation. Every statement filters by
 * NumeroHD, or adds it. The constructor checks the name against the current schema. For a table
 * that is not per-workstation, m_table stays empty: clear, insert and fill then fail, read returns
 * no rows and count returns 0. fill runs clear and then insert for each row under one transaction.
 */
#include "schema/worktables/WorkTable.h"

#include "platform/db/Database.h"
#include "platform/system/Workstation.h"
#include "schema/model/Ddl.h"
#include "schema/model/Schema.h"

namespace tarvelune::schema {

WorkTable::WorkTable(Database& database, const QString& table, const QString& numeroHD)
    : m_database(database), m_numeroHD(numeroHD.isEmpty() ? workstationId() : numeroHD)
{
    // The table name goes into statement texts: take it from the schema only.
    const TableDef* def = currentSchema().table(table);
    // The stored name is the schema's own spelling, not the caller's text.
    m_table = def && def->isPerWorkstation() ? def->name : QString();
}

DbResult WorkTable::clear()
{
    if (m_table.isEmpty())
        return DbResult::failure(QStringLiteral("not a per-workstation work table"));
    // The workstation id is a bound parameter; the table name has to be formatted into the text.
    return m_database.exec({QStringLiteral("DELETE FROM %1 WHERE NumeroHD = ?").arg(m_table), {m_numeroHD}});
}

DbResult WorkTable::insert(const QStringList& columns, const QVariantList& values)
{
    if (m_table.isEmpty())
        return DbResult::failure(QStringLiteral("not a per-workstation work table"));
    const TableDef* def = currentSchema().table(m_table);
    // Each column must exist in the schema. NumeroHD is refused in any case, since insert adds it:
    // {"Valor", "numerohd"} fails with "unknown column numerohd".
    for (const QString& column : columns)
        if (!def->column(column) || column.compare(QLatin1String("NumeroHD"), Qt::CaseInsensitive) == 0)
            return DbResult::failure(QStringLiteral("unknown column ") + column);
    // Values pair with columns by position; NumeroHD is appended last to both lists.
    return m_database.exec(insertStatement(m_table, QStringList(columns) << QStringLiteral("NumeroHD"),
                                           QVariantList(values) << m_numeroHD));
}

DbResult WorkTable::fill(const QStringList& columns, const QList<QVariantList>& rows)
{
    // Inside a caller's transaction the rows join it.
    Transaction transaction(m_database);
    // When no new transaction starts but one is already open, the rows join the outer one and the
    // caller commits.
    if (!transaction.started() && !m_database.inTransaction())
        return DbResult::failure(QStringLiteral("the transaction could not be started"));
    DbResult result = clear();
    // The first failure, from clear or from an insert, stops the loop. That failure is returned
    // and the commit is skipped.
    for (const QVariantList& row : rows) {
        if (!result.ok)
            break;
        result = insert(columns, row);
    }
    if (result.ok && transaction.started() && !transaction.commit())
        return DbResult::failure(QStringLiteral("the transaction could not be committed"));
    return result;
}

Rows WorkTable::read(const QString& columns, const QString& orderBy)
{
    if (m_table.isEmpty())
        return {};
    // columns and orderBy go into the statement text as given.
    QString text = QStringLiteral("SELECT %1 FROM %2 WHERE NumeroHD = ?").arg(columns, m_table);
    if (!orderBy.isEmpty())
        text += QStringLiteral(" ORDER BY ") + orderBy;
    return m_database.query({text, {m_numeroHD}});
}

int WorkTable::count()
{
    if (m_table.isEmpty())
        return 0;
    // A value from COUNT(*) that is not a number becomes 0 through toInt.
    return m_database.scalar({QStringLiteral("SELECT COUNT(*) FROM %1 WHERE NumeroHD = ?").arg(m_table), {m_numeroHD}})
        .toInt();
}

bool WorkTable::isWorkTable(const QString& table)
{
    const TableDef* def = currentSchema().table(table);
    return def && def->isPerWorkstation();
}

} // namespace tarvelune::schema
