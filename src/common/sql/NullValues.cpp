/*
 * Reads result-set QVariants as plain values, Null read as empty text, zero, false or an invalid
 * date, and builds Nulls that carry a type for binding. Each reader checks isNull and isValid
 * before converting; gfTextoPonto and gfNuloData build on gfNuloTexto and gfNuloDataHora.
 */
#include "common/sql/NullValues.h"

#include <QDateTime>

#include <cmath>

namespace tarvelune {

QString gfNuloTexto(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return {};
    return value.toString();
}

double gfNuloNumero(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return 0;
    return value.toDouble();
}

qint64 gfNuloInteiro(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return 0;
    // Read sign, digits and one "." from the start; stop at anything else.
    const QString text = value.typeId() == QMetaType::Double
        ? QString::number(value.toDouble(), 'f', 6)
        : value.toString().trimmed();
    // A double is first written with six fixed decimals, so no exponent reaches the loop. Example:
    // "12.5kg" keeps "12.5", rounded to 12; "abc" keeps nothing and gives 0.
    QString number;
    bool seenPoint = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A sign counts only as the first character: "+-3" stops at the "-" and keeps "+".
        if ((c == u'-' || c == u'+') && i == 0) {
            number += c;
        } else if (c.isDigit()) {
            number += c;
        } else if (c == u'.' && !seenPoint) {
            seenPoint = true;
            number += c;
        } else {
            break;
        }
    }
    bool ok = false;
    const double parsed = number.toDouble(&ok);
    // An empty text or a lone sign does not parse and gives 0.
    if (!ok)
        return 0;
    return static_cast<qint64>(std::nearbyint(parsed)); // default rounding mode: halves to even
}

QString gfTextoPonto(const QVariant& value)
{
    const QString text = gfNuloTexto(value).trimmed();
    // Trimmed first, so " . " is also empty.
    return text == u"." ? QString() : text;
}

bool gfNuloSimNao(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return false;
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        if (text.compare(u"true", Qt::CaseInsensitive) == 0) return true;
        if (text.compare(u"false", Qt::CaseInsensitive) == 0) return false;
    }
    return value.toDouble() != 0;
}

QDateTime gfNuloDataHora(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return {};
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    if (value.typeId() == QMetaType::QDate)
        return QDateTime(value.toDate(), QTime(0, 0));
    const QString text = value.toString().trimmed();
    // Tried in turn: ISO form, then a space before the time, then the first ten characters as an
    // ISO date at midnight.
    QDateTime parsed = QDateTime::fromString(text, Qt::ISODate);
    if (!parsed.isValid())
        parsed = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!parsed.isValid()) {
        const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
        if (date.isValid())
            parsed = QDateTime(date, QTime(0, 0));
    }
    return parsed;
}

QDate gfNuloData(const QVariant& value)
{
    return gfNuloDataHora(value).date();
}

QVariant nuloDe(QMetaType::Type tipo)
{
    // A QVariant made from a QMetaType is a Null of that type.
    return QVariant(QMetaType(tipo));
}

QVariant textoOuNulo(const QString& texto)
{
    const QString limpo = texto.trimmed();
    return limpo.isEmpty() ? nuloDe(QMetaType::QString) : QVariant(limpo);
}

QVariant idOuNulo(qint64 id)
{
    // Only 0 becomes Null; negative identifiers are bound as they are.
    return id == 0 ? nuloDe(QMetaType::LongLong) : QVariant(id);
}

QVariant dataOuNula(const std::optional<QDate>& data)
{
    return data && data->isValid() ? QVariant(*data) : nuloDe(QMetaType::QDate);
}

} // namespace tarvelune
