#pragma once
#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

namespace tarvelune {

// A forward-only result set: next(), then read fields by column name.
// Column names are matched without regard to case, since some engines fold
// unquoted names to lower case.
class Rows {
public:
    Rows() = default;
    // The query is shared with the connection when it keeps it for the next
    // run of its text; it runs no other statement while these rows hold it.
    explicit Rows(std::shared_ptr<QSqlQuery> query, bool ok, QString error);

    bool next();
    bool ok() const { return m_ok; }
    const QString& error() const { return m_error; }

    QVariant value(const QString& column) const;
    QVariant value(int index) const;
    int columnCount() const;
    QString columnName(int index) const;

private:
    // The columns, described once: each row has the same.
    const QSqlRecord& record() const;

    std::shared_ptr<QSqlQuery> m_query = std::make_shared<QSqlQuery>();
    mutable std::optional<QSqlRecord> m_record;
    // The place of each column name asked for, as it was spelt: a row is read
    // by the same names as the one before it.
    mutable QHash<QString, int> m_places;
    bool m_ok = false;
    QString m_error;
};

} // namespace tarvelune
