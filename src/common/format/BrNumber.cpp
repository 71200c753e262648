#include "common/format/BrNumber.h"

#include "common/format/DecimalDigits.h"

#include <QRegularExpression>

#include <cmath>

namespace tarvelune {

double roundDecimal(double value, int decimals)
{
    const std::optional<DecimalDigits> digits = DecimalDigits::fromDouble(value);
    if (!digits)
        return value;
    // Fifteen significant digits that all lie before the cut: nothing to round,
    // and dividing a scaled integer beyond 2^53 would only add drift.
    if (!digits->hasDigitsBeyond(decimals))
        return value;
    const std::optional<qint64> scaled = digits->rounded(decimals).scaled(decimals);
    if (!scaled)
        return value;
    if (*scaled == 0)
        return 0.0; // never a negative zero, which would print as "-0"
    return static_cast<double>(*scaled) / std::pow(10.0, decimals);
}

QString formatBr(double value, int decimals)
{
    // An amount as the program writes it (a report's money column): from its
    // scaled integer, with no digits written out first.
    if (const std::optional<qint64> scaled = DecimalDigits::exactScaled(value, decimals))
        return formatBrScaled(*scaled, decimals);
    const std::optional<DecimalDigits> digits = DecimalDigits::fromDouble(value);
    if (!digits)
        return QString(); // infinity or not a number: nothing to show
    return digits->rounded(decimals).formatBr(decimals);
}

QString formatBrScaled(qint64 scaled, int decimals)
{
    if (decimals < 0 || decimals > 18)
        return DecimalDigits::fromScaled(scaled, decimals).formatBr(decimals);
    // The digits from the last one, then the text left to right in one go.
    quint64 magnitude = scaled < 0 ? 0 - static_cast<quint64>(scaled) : static_cast<quint64>(scaled);
    char digits[24];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    while (count < decimals + 1)
        digits[count++] = '0';
    QChar text[48];
    int length = 0;
    if (scaled < 0)
        text[length++] = u'-';
    const int whole = count - decimals;
    for (int i = 0; i < whole; ++i) {
        if (i > 0 && (whole - i) % 3 == 0)
            text[length++] = u'.';
        text[length++] = QLatin1Char(digits[count - 1 - i]);
    }
    if (decimals > 0) {
        text[length++] = u',';
        for (int i = decimals - 1; i >= 0; --i)
            text[length++] = QLatin1Char(digits[i]);
    }
    return QString(text, length);
}

std::optional<qint64> parseBrScaled(const QString& text, int decimals)
{
    if (!isNumeroBr(text))
        return std::nullopt;
    const std::optional<DecimalDigits> digits = DecimalDigits::fromText(text.trimmed());
    if (!digits)
        return std::nullopt;
    return digits->rounded(decimals).scaled(decimals);
}

std::optional<qint64> parseBrWhole(const QString& text)
{
    if (!isNumeroBr(text))
        return std::nullopt;
    const std::optional<DecimalDigits> digits = DecimalDigits::fromText(text.trimmed());
    if (!digits || digits->hasDigitsBeyond(0))
        return std::nullopt;
    return digits->scaled(0);
}

std::optional<int> compareBr(const QString& first, const QString& second)
{
    if (!isNumeroBr(first) || !isNumeroBr(second))
        return std::nullopt;
    const std::optional<DecimalDigits> a = DecimalDigits::fromText(first.trimmed());
    const std::optional<DecimalDigits> b = DecimalDigits::fromText(second.trimmed());
    if (!a || !b)
        return std::nullopt;
    return a->compare(*b);
}

bool isNumeroBr(const QString& text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^[+-]?(?:(?:[0-9]{1,3}(?:\\.[0-9]{3})+|[0-9]+)(?:,[0-9]*)?|,[0-9]+)$"));
    return pattern.match(text.trimmed()).hasMatch();
}

} // namespace tarvelune
