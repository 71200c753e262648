#pragma once
#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

namespace tarvelune::pessoas {

// Values bound into the party statements: what was left empty is written as Null.

inline QVariant textoOuNulo(const QString& texto)
{
    const QString t = texto.trimmed();
    return t.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t);
}

inline QVariant idOuNulo(qint64 id)
{
    return id == 0 ? QVariant(QMetaType(QMetaType::LongLong)) : QVariant(id);
}

inline QVariant dataOuNula(const std::optional<QDate>& data)
{
    return data && data->isValid() ? QVariant(*data) : QVariant(QMetaType(QMetaType::QDate));
}

} // namespace tarvelune::pessoas
