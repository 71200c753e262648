/*
 * Report rows read forward only. rewind bumps the generation counter and lets the subclass
 * restart, then next and skip move forward through the rows. TableReportSource serves rows from a
 * shared in-memory ReportData through one row index.
 */
#include "platform/printing/report/ReportSource.h"

#include "platform/printing/report/ReportData.h"

namespace tarvelune {

bool ReportSource::rewind()
{
    // Counted before the restart, so the generation changes even when the restart fails.
    ++m_generation;
    return restart();
}

bool ReportSource::skip(qint64 rows)
{
    // The default skip reads every row through next; skipping 0 rows is true at once.
    for (qint64 i = 0; i < rows; ++i) {
        if (!next())
            return false;
    }
    return true;
}

int ReportSource::columnIndex(const QString& column) const
{
    const QStringList& names = columns();
    for (int i = 0; i < names.size(); ++i) {
        if (names[i].compare(column, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

TableReportSource::TableReportSource(std::shared_ptr<const ReportData> data) : m_data(std::move(data)) {}

bool TableReportSource::restart()
{
    // -1 is before the first row, and the first call to next moves to row 0.
    m_row = -1;
    return m_data->error().isEmpty();
}

bool TableReportSource::next()
{
    // Once past the end the index stays put, so repeated calls keep answering false.
    if (m_row >= m_data->rowCount())
        return false;
    ++m_row;
    return m_row < m_data->rowCount();
}

QVariant TableReportSource::value(int column) const
{
    return m_data->value(m_row, column);
}

bool TableReportSource::skip(qint64 rows)
{
    const qint64 target = m_row + rows;
    m_row = int(std::min<qint64>(target, m_data->rowCount()));
    // Jumps straight to the row, capped at rowCount. With 10 rows and the index at 3, skip(4)
    // lands on 7 and returns true, while skip(20) stops at 10 and returns false.
    return target < m_data->rowCount();
}

const QStringList& TableReportSource::columns() const
{
    return m_data->columns();
}

QString TableReportSource::error() const
{
    return m_data->error();
}

} // namespace tarvelune
