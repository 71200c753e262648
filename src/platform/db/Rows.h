#pragma once
#include <QSqlQuery>
#include <QString>
#include <QVariant>

namespace tarvelune {

// A forward-only result set: next(), then read fields by column name.
// Column names are matched without regard to case, since some engines fold
// unquoted names to lower case.
class Rows {
public:
    Rows() = default;
    explicit Rows(QSqlQuery query, bool ok, QString error);

    bool next();
    bool ok() const { return m_ok; }
    const QString& error() const { return m_error; }

    QVariant value(const QString& column) const;
    QVariant value(int index) const;
    int columnCount() const;
    QString columnName(int index) const;

private:
    QSqlQuery m_query;
    bool m_ok = false;
    QString m_error;
};

} // namespace tarvelune
