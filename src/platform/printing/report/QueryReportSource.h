#pragma once
#include "platform/db/Rows.h"
#include "platform/db/SqlStatement.h"
#include "platform/printing/report/ReportSource.h"

namespace tarvelune {

class Database;

// The rows of a query, read forward as the document lays its pages out; each
// rewind runs the query again on the connection.
class QueryReportSource final : public ReportSource {
public:
    QueryReportSource(Database& database, SqlStatement statement);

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
};

} // namespace tarvelune
