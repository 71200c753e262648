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
    m_rows = m_database.query(m_statement);
    if (!m_rows.ok()) {
        m_error = m_rows.error().isEmpty() ? QStringLiteral("consulta sem resultado") : m_rows.error();
        return false;
    }
    m_error.clear();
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
    if (m_rows.next())
        return true;
    if (m_error.isEmpty() && !m_rows.ok())
        m_error = m_rows.error().isEmpty() ? QStringLiteral("falha na leitura das linhas") : m_rows.error();
    return false;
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
