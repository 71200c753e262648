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

    bool next() override;
    QVariant value(int column) const override;
    const QStringList& columns() const override { return m_columns; }
    QString error() const override { return m_error; }

protected:
    bool restart() override;

private:
    Database& m_database;
    SqlStatement m_statement;
    Rows m_rows;
    QStringList m_columns;
    QString m_error;
    Shaper m_shaper;
    std::optional<qint64> m_knownCount;
    mutable QVariantList m_shaped;
    mutable bool m_shapedCurrent = false;
};

} // namespace tarvelune
