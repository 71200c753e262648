#include "platform/printing/report/QueryReportSource.h"

#include "platform/db/Database.h"

namespace tarvelune {

QueryReportSource::QueryReportSource(Database& database, SqlStatement statement)
    : m_database(database), m_statement(std::move(statement))
{
}

QueryReportSource::QueryReportSource(Database& database, SqlStatement statement, QStringList columns, Shaper shaper)
    : m_database(database), m_statement(std::move(statement)), m_columns(std::move(columns)), m_shaper(std::move(shaper))
{
}

bool QueryReportSource::restart()
{
    m_rows = Rows(); // the previous reading ends before the next one starts
    m_shapedCurrent = false;
    m_error.clear();
    // With a statement from a given row, the reading starts at the first
    // row or at the first skip, whichever comes first (the columns are the
    // shaper's).
    m_pending = m_fromRow && m_shaper;
    return m_pending || run(m_statement);
}

bool QueryReportSource::run(const SqlStatement& statement)
{
    m_pending = false;
    m_rows = Rows();
    m_rows = m_database.query(statement);
    if (!m_rows.ok()) {
        m_error = m_rows.error().isEmpty() ? QStringLiteral("consulta sem resultado") : m_rows.error();
        return false;
    }
    if (!m_shaper) {
        m_columns.clear();
        for (int i = 0; i < m_rows.columnCount(); ++i)
            m_columns << m_rows.columnName(i);
    }
    return true;
}

bool QueryReportSource::next()
{
    m_shapedCurrent = false;
    if (m_pending && !run(m_statement))
        return false;
    if (m_rows.next())
        return true;
    if (m_error.isEmpty() && !m_rows.ok())
        m_error = m_rows.error().isEmpty() ? QStringLiteral("falha na leitura das linhas") : m_rows.error();
    return false;
}

bool QueryReportSource::skip(qint64 rows)
{
    if (!m_pending || rows <= 0)
        return ReportSource::skip(rows);
    // The engine passes over the rows before the first one wanted.
    m_shapedCurrent = false;
    if (!run(m_fromRow(rows)))
        return false;
    return true;
}

std::optional<std::vector<qint64>> QueryReportSource::sumsOfAllRows(const std::vector<ColumnSum>& sums)
{
    if (!m_sums)
        return std::nullopt;
    // One reading at a time on the connection: the rows are read again from
    // the start after the sums.
    m_rows = Rows();
    m_pending = false;
    m_shapedCurrent = false;
    return m_sums(sums);
}

QVariant QueryReportSource::value(int column) const
{
    if (!m_shaper)
        return m_rows.value(column);
    if (!m_shapedCurrent) {
        m_shaped = m_shaper(m_rows);
        m_shapedCurrent = true;
    }
    return m_shaped.value(column);
}

} // namespace tarvelune
