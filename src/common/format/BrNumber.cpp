#include "common/format/BrNumber.h"

#include <QRegularExpression>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tarvelune {

namespace {

// |value| * 10^decimals rounded half away from zero, computed on the 15
// significant decimal digits of the value. False when it does not fit.
bool scaledDigits(double value, int decimals, qint64& scaled)
{
    const double magnitude = std::fabs(value);
    if (!std::isfinite(magnitude) || magnitude >= 1e15)
        return false;
    if (magnitude == 0) {
        scaled = 0;
        return true;
    }
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.14e", magnitude);
    // buffer: d.dddddddddddddde[+-]XX
    char digits[16];
    digits[0] = buffer[0];
    for (int i = 0; i < 14; ++i)
        digits[i + 1] = buffer[i + 2];
    digits[15] = '\0';
    const int exponent = std::atoi(buffer + 17);
    const int kept = exponent + 1 + decimals; // digits that form the scaled integer
    if (kept < 0) {
        scaled = 0;
        return true;
    }
    if (kept > 15) {
        qint64 whole = std::atoll(digits);
        for (int i = 15; i < kept; ++i)
            whole *= 10;
        scaled = whole;
        return true;
    }
    qint64 whole = 0;
    for (int i = 0; i < kept; ++i)
        whole = whole * 10 + (digits[i] - '0');
    if (kept < 15 && digits[kept] >= '5')
        ++whole;
    scaled = whole;
    return true;
}

qint64 powerOfTen(int exponent)
{
    qint64 result = 1;
    for (int i = 0; i < exponent; ++i)
        result *= 10;
    return result;
}

} // namespace

double roundDecimal(double value, int decimals)
{
    qint64 scaled = 0;
    if (!scaledDigits(value, decimals, scaled))
        return value;
    if (scaled == 0)
        return 0.0; // never a negative zero, which would print as "-0"
    const double magnitude = static_cast<double>(scaled) / static_cast<double>(powerOfTen(decimals));
    return value < 0 ? -magnitude : magnitude;
}

QString formatBr(double value, int decimals)
{
    qint64 scaled = 0;
    if (!scaledDigits(value, decimals, scaled)) {
        // Beyond fifteen digits there is nothing exact to show; keep the plain form.
        return QString::number(value, 'f', decimals).replace(u'.', u',');
    }
    const qint64 unit = powerOfTen(decimals);
    const QString whole = QString::number(scaled / unit);
    QString grouped;
    for (qsizetype i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0)
            grouped += u'.';
        grouped += whole.at(i);
    }
    QString result = (value < 0 && scaled != 0) ? QStringLiteral("-") + grouped : grouped;
    if (decimals > 0)
        result += u',' + QString::number(scaled % unit).rightJustified(decimals, u'0');
    return result;
}

std::optional<double> parseBr(const QString& text)
{
    QString cleaned = text.trimmed();
    if (cleaned.isEmpty())
        return std::nullopt;
    cleaned.remove(u'.');
    if (cleaned.count(u',') > 1)
        return std::nullopt;
    cleaned.replace(u',', u'.');
    bool ok = false;
    const double value = cleaned.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> numberFromVariant(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return parseBr(value.toString());
    case QMetaType::Bool:
        return value.toBool() ? 1.0 : 0.0;
    default: {
        bool ok = false;
        const double number = value.toDouble(&ok);
        if (!ok)
            return std::nullopt;
        return number;
    }
    }
}

bool isNumeroBr(const QString& text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^[+-]?(?:(?:[0-9]{1,3}(?:\\.[0-9]{3})+|[0-9]+)(?:,[0-9]*)?|,[0-9]+)$"));
    return pattern.match(text.trimmed()).hasMatch();
}

} // namespace tarvelune
