#pragma once
#include "platform/db/Rows.h"
#include "platform/db/SqlStatement.h"
#include "platform/printing/report/ReportSource.h"

#include <functional>
#include <optional>

namespace tarvelune {

class Database;

// The rows of a query, read forward as the document lays its pages out; each
// rewind runs the query again on the connection.
class QueryReportSource final : public ReportSource {
public:
    QueryReportSource(Database& database, SqlStatement statement);

    // The document's row made from the row the query read (the values in the
    // order of `columns`); only rows whose values are looked at are made.
    using Shaper = std::function<QVariantList(const Rows& read)>;
    QueryReportSource(Database& database, SqlStatement statement, QStringList columns, Shaper shaper);

    // The number of rows the query gives, counted beforehand by the caller.
    void setKnownRowCount(qint64 rows) { m_knownCount = rows; }
    std::optional<qint64> knownRowCount() const override { return m_knownCount; }

    // The sums of every row taken by the engine (see ReportSource::sumsOfAllRows).
    using Sums = std::function<std::optional<std::vector<qint64>>(const std::vector<ColumnSum>& sums)>;
    void setSums(Sums sums) { m_sums = std::move(sums); }
    std::optional<std::vector<qint64>> sumsOfAllRows(const std::vector<ColumnSum>& sums) override;

    // The statement's rows from row `first` on (0 being the first): a skip
    // right after a rewind then runs it instead of the statement, and the
    // engine passes over the rows before it instead of handing them over
    // one by one.
    using FromRow = std::function<SqlStatement(qint64 first)>;
    void setFromRow(FromRow fromRow) { m_fromRow = std::move(fromRow); }
    bool skip(qint64 rows) override;

    bool next() override;
    QVariant value(int column) const override;
    const QStringList& columns() const override { return m_columns; }
    QString error() const override { return m_error; }

protected:
    bool restart() override;

private:
    bool run(const SqlStatement& statement);

    Database& m_database;
    SqlStatement m_statement;
    Rows m_rows;
    QStringList m_columns;
    QString m_error;
    Shaper m_shaper;
    std::optional<qint64> m_knownCount;
    Sums m_sums;
    FromRow m_fromRow;
    bool m_pending = false; // rewound, the statement not run yet
    mutable QVariantList m_shaped;
    mutable bool m_shapedCurrent = false;
};

} // namespace tarvelune
