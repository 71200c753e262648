#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <vector>

namespace tarvelune {

class ReportSource;
class Rows;

// The rows a report shows, read whole so that the pages can be counted before
// they are drawn. Columns are found without regard to case.
class ReportData {
public:
    ReportData() = default;

    // Reads a result set to its end. A failed result keeps its error.
    static ReportData fromRows(Rows& rows);
    // Records by column name; the columns are those of all records, in the
    // order first met.
    static ReportData fromRecords(const QList<QVariantMap>& records);
    // Rows given as lists of values in the order of the columns.
    static ReportData fromTable(const QStringList& columns, const QList<QVariantList>& rows);
    // Reads a source from its first row to its last.
    static ReportData read(ReportSource& source);

    const QStringList& columns() const { return m_columns; }
    int columnIndex(const QString& column) const;
    int rowCount() const { return int(m_rows.size()); }
    QVariant value(int row, int column) const;
    QVariant value(int row, const QString& column) const;

    // Why the rows could not be read; empty when they were.
    const QString& error() const { return m_error; }

private:
    QStringList m_columns;
    std::vector<QVariantList> m_rows;
    QString m_error;
};

} // namespace tarvelune
