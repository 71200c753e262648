#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

namespace tarvelune {

class ReportData;

// The rows of a report read forward, one at a time, as many times as the
// document needs them: a document counts its pages in one reading and then
// lays each page out from the row it starts on, so that a report of a
// million rows never holds them all at once.
//
//     source.rewind();                 // before the first row; columns() known
//     while (source.next())
//         use(source.value(column));
class ReportSource {
public:
    virtual ~ReportSource() = default;

    // Back to before the first row (a query runs again). False when the rows
    // cannot be read; error() says why.
    bool rewind();
    // The next row; false at the end, or when reading stopped on an error.
    virtual bool next() = 0;
    virtual QVariant value(int column) const = 0;
    // Skips rows without reading their values; false when the rows ended first.
    virtual bool skip(qint64 rows);

    // How many rows there are, when the source knows it without reading them
    // (counted beforehand): a document whose rows are all of one height then
    // counts its pages from it and shows its first page at once.
    virtual std::optional<qint64> knownRowCount() const { return std::nullopt; }

    // The sums of columns over every row, each in whole units of its
    // decimals and exactly what adding up the rows' values one by one gives,
    // when the source can have them added up without handing the rows over
    // (one aggregate query of the engine over the same rows); no value when
    // it cannot, and the rows are read and added up.
    struct ColumnSum {
        int column = -1;
        int decimals = 2;
    };
    virtual std::optional<std::vector<qint64>> sumsOfAllRows(const std::vector<ColumnSum>& /*sums*/)
    {
        return std::nullopt;
    }

    // Known once rewound.
    virtual const QStringList& columns() const = 0;
    int columnIndex(const QString& column) const;
    // Why the rows could not be read; empty when they could.
    virtual QString error() const = 0;

    // Counts the rewinds, so that a reader that left the rows at some place
    // knows whether someone else has moved them since.
    quint64 generation() const { return m_generation; }

protected:
    virtual bool restart() = 0;

private:
    quint64 m_generation = 0;
};

// Rows held in memory.
class TableReportSource final : public ReportSource {
public:
    explicit TableReportSource(std::shared_ptr<const ReportData> data);

    bool next() override;
    QVariant value(int column) const override;
    bool skip(qint64 rows) override;
    const QStringList& columns() const override;
    QString error() const override;

    const ReportData& data() const { return *m_data; }

protected:
    bool restart() override;

private:
    std::shared_ptr<const ReportData> m_data;
    int m_row = -1;
};

} // namespace tarvelune
