#include "platform/db/Rows.h"

#include <QSqlError>
#include <QSqlRecord>

namespace tarvelune {

Rows::Rows(std::shared_ptr<QSqlQuery> query, bool ok, QString error)
    : m_query(std::move(query)), m_ok(ok), m_error(std::move(error))
{
}

bool Rows::next()
{
    if (!m_ok)
        return false;
    if (m_query->next())
        return true;
    // A fetch that failed (the connection dropped, the result was lost) is
    // no end of the rows: ok() turns false and error() says why.
    if (const QSqlError failed = m_query->lastError(); failed.type() != QSqlError::NoError) {
        m_ok = false;
        m_error = failed.databaseText().isEmpty() ? failed.text() : failed.databaseText();
    }
    return false;
}

QVariant Rows::value(const QString& column) const
{
    auto place = m_places.constFind(column);
    if (place == m_places.constEnd())
        place = m_places.insert(column, record().indexOf(column));
    const int index = *place;
    if (index < 0) {
        qWarning("Rows::value: no column %s", qPrintable(column));
        return {};
    }
    return m_query->value(index);
}

QVariant Rows::value(int index) const
{
    return m_query->value(index);
}

int Rows::columnCount() const
{
    return record().count();
}

QString Rows::columnName(int index) const
{
    return record().fieldName(index);
}

const QSqlRecord& Rows::record() const
{
    if (!m_record)
        m_record = m_query->record();
    return *m_record;
}

} // namespace tarvelune
