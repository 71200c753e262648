/*
 * Builds an in-memory table of column names and rows of QVariant from query Rows, from QVariantMap
 * records, from a column list with rows, or from a ReportSource. Values are looked up by index or
 * by case-insensitive column name, and out-of-range lookups give an invalid QVariant.
 */
#include "platform/printing/report/ReportData.h"

#include "platform/db/Rows.h"
#include "platform/printing/report/ReportSource.h"

namespace tarvelune {

ReportData ReportData::fromRows(Rows& rows)
{
    ReportData data;
    if (!rows.ok()) {
        // Falls back to a fixed message when the failed query gives no text; the columns and rows
        // stay empty.
        data.m_error = rows.error().isEmpty() ? QStringLiteral("consulta sem resultado") : rows.error();
        return data;
    }
    const int count = rows.columnCount();
    for (int i = 0; i < count; ++i)
        data.m_columns << rows.columnName(i);
    while (rows.next()) {
        QVariantList row;
        row.reserve(count);
        for (int i = 0; i < count; ++i)
            row << rows.value(i);
        data.m_rows.push_back(std::move(row));
    }
    return data;
}

ReportData ReportData::fromRecords(const QList<QVariantMap>& records)
{
    ReportData data;
    for (const QVariantMap& record : records) {
        // The columns are the union of keys in order of first appearance, with each QVariantMap
        // giving its keys sorted: {b:2, a:1} followed by {c:3} gives the columns a, b, c.
        for (auto it = record.keyBegin(); it != record.keyEnd(); ++it) {
            if (data.columnIndex(*it) < 0)
                data.m_columns << *it;
        }
    }
    for (const QVariantMap& record : records) {
        QVariantList row(data.m_columns.size());
        for (auto it = record.begin(); it != record.end(); ++it)
            row[data.columnIndex(it.key())] = it.value();
        data.m_rows.push_back(std::move(row));
    }
    return data;
}

ReportData ReportData::fromTable(const QStringList& columns, const QList<QVariantList>& rows)
{
    ReportData data;
    data.m_columns = columns;
    data.m_rows.reserve(size_t(rows.size()));
    for (const QVariantList& row : rows) {
        QVariantList values = row;
        // Short rows are padded with invalid values and long ones are truncated to the column
        // count.
        values.resize(columns.size());
        data.m_rows.push_back(std::move(values));
    }
    return data;
}

ReportData ReportData::read(ReportSource& source)
{
    ReportData data;
    if (!source.rewind()) {
        data.m_error = source.error();
        return data;
    }
    data.m_columns = source.columns();
    const int count = int(data.m_columns.size());
    while (source.next()) {
        QVariantList row;
        row.reserve(count);
        for (int i = 0; i < count; ++i)
            row << source.value(i);
        data.m_rows.push_back(std::move(row));
    }
    // The error is read after the loop, so a read failure keeps the rows read so far together with
    // the error.
    data.m_error = source.error();
    return data;
}

int ReportData::columnIndex(const QString& column) const
{
    for (int i = 0; i < m_columns.size(); ++i) {
        // The first case-insensitive match wins.
        if (m_columns[i].compare(column, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant ReportData::value(int row, int column) const
{
    // Any out-of-range index, including the -1 an unknown name gives, returns an invalid QVariant.
    if (row < 0 || row >= rowCount() || column < 0 || column >= m_columns.size())
        return {};
    return m_rows[size_t(row)][column];
}

QVariant ReportData::value(int row, const QString& column) const
{
    return value(row, columnIndex(column));
}

} // namespace tarvelune
