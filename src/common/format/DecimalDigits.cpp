/*
 * Holds a decimal number as a sign, a string of significant digits and the position of the decimal
 * point, built from doubles, typed text, database text or scaled integers. Each builder leaves the
 * digits normalised, so every nonzero value has one form, which compare relies on. Rounding
 * happens only in rounded, on the digit after the last one kept. scaled and formatBr merely cut or
 * pad with zeros, so callers round first.
 */
#include "common/format/DecimalDigits.h"

#include <QRegularExpression>

#include <charconv>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace tarvelune {

// Each leading zero removed moves the point one place left: "0012" with the point after four
// places becomes "12" with it after two. Trailing zeros go without moving it, since m_point counts
// positions, not stored digits.
void DecimalDigits::normalise()
{
    std::size_t lead = 0;
    while (lead < m_digits.size() && m_digits[lead] == '0')
        ++lead;
    m_digits.erase(0, lead);
    m_point -= static_cast<int>(lead);
    while (!m_digits.empty() && m_digits.back() == '0')
        m_digits.pop_back();
    // No digits means zero; clearing the sign makes -0 compare equal to 0 and print without a
    // sign.
    if (m_digits.empty()) {
        m_point = 0;
        m_negative = false;
    }
}

std::optional<qint64> DecimalDigits::exactScaled(double value, int decimals)
{
    static constexpr double kPotencias[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
    if (decimals < 0 || decimals > 8)
        return std::nullopt;
    // n / 10^decimals, correctly rounded, is the nearest double to it: within
    // half a unit of the 53rd bit, far inside half a unit of the fifteenth
    // significant digit, and n's fifteen digits reach the last decimal kept.
    const double scale = kPotencias[decimals];
    // Example: 1234.56 with 2 decimals gives 123456 once the product is rounded, and 123456 / 100
    // gives back the same double, so 123456 is returned.
    const double whole = std::nearbyint(value * scale);
    // Written as a negation so that NaN and infinity also give no value, since every comparison
    // with NaN is false. A value with more decimals than asked fails the round trip.
    if (!(std::fabs(whole) < 1e15) || whole / scale != value)
        return std::nullopt;
    return static_cast<qint64>(whole);
}

std::optional<DecimalDigits> DecimalDigits::fromDouble(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    DecimalDigits result;
    if (value == 0)
        return result;
    result.m_negative = value < 0;
    if (std::fabs(value) >= 1e15) {
        // Whole numbers this large are held exactly by the double (or nearly:
        // no visible decimals remain), so all their digits are shown.
        char whole[400];
        // The buffer fits the largest finite double, whose integer part has 309 digits.
        std::snprintf(whole, sizeof whole, "%.0f", std::fabs(value));
        result.m_digits = whole;
        result.m_point = static_cast<int>(result.m_digits.size());
        result.normalise();
        return result;
    }
    // The digits a person sees: fifteen significant ones, which absorb the
    // binary noise of a computed value (2.675 is 2.67499999999999982...).
    // From 10^13 on fifteen digits no longer reach the centavos; there, when
    // they do not tell the value apart from its neighbours
    // (99999999999999.99), the shortest form that does.
    const double magnitude = std::fabs(value);
    char buffer[64];
    // "%.14e" writes one digit, a point, fourteen more digits and the exponent: 2.675 gives
    // "2.67500000000000e+00", read below as digits 2675 with the point after the first.
    std::snprintf(buffer, sizeof buffer, "%.14e", magnitude);
    if (magnitude >= 1e13 && std::strtod(buffer, nullptr) != magnitude) {
        // to_chars may fill everything but the buffer's last byte, which then takes the
        // terminator.
        const auto end = std::to_chars(buffer, buffer + sizeof buffer - 1, magnitude, std::chars_format::scientific).ptr;
        *end = '\0';
    }
    // buffer: d[.ddd]e[+-]XX
    const char* exponent = std::strchr(buffer, 'e');
    for (const char* c = buffer; c < exponent; ++c)
        if (*c != '.')
            result.m_digits.push_back(*c);
    // The point sits one place right of the exponent: 0.05 is "5.00000000000000e-02", so the digit
    // is 5 and m_point is -1.
    result.m_point = std::atoi(exponent + 1) + 1;
    result.normalise();
    return result;
}

std::optional<DecimalDigits> DecimalDigits::fromText(const QString& text)
{
    DecimalDigits result;
    QString cleaned = text.trimmed();
    // The sign is read once and removed; isNumeroBr, checked by the callers, allows at most one.
    if (cleaned.startsWith(u'-') || cleaned.startsWith(u'+')) {
        result.m_negative = cleaned.startsWith(u'-');
        cleaned.remove(0, 1);
    }
    // In this notation dots only separate thousands, so they go before the split at the comma:
    // "1.234,5" gives digits 12345 with the point after four.
    cleaned.remove(u'.');
    const qsizetype comma = cleaned.indexOf(u',');
    const QString whole = comma < 0 ? cleaned : cleaned.left(comma);
    const QString fraction = comma < 0 ? QString() : cleaned.mid(comma + 1);
    for (const QChar c : whole + fraction) {
        // QChar::isDigit also accepts digits of other scripts, hence the second test keeping only
        // '0' to '9'.
        if (!c.isDigit() || c.unicode() > '9')
            return std::nullopt;
        result.m_digits.push_back(static_cast<char>(c.unicode()));
    }
    result.m_point = static_cast<int>(whole.size());
    result.normalise();
    return result;
}

std::optional<DecimalDigits> DecimalDigits::fromDbText(const QString& text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^([+-]?)([0-9]*)(?:\\.([0-9]*))?(?:[eE]([+-]?[0-9]{1,4}))?$"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const QString whole = match.captured(2);
    const QString fraction = match.captured(3);
    // The pattern also matches a lone sign, a lone "." or a bare exponent; with neither integer
    // nor decimal digits there is no number.
    if (whole.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    DecimalDigits result;
    result.m_negative = match.captured(1) == u"-";
    for (const QChar c : whole + fraction)
        result.m_digits.push_back(static_cast<char>(c.unicode()));
    // The exponent moves the point: "1.5e-05" has digits 15 and point 1 - 5 = -4, that is
    // 0.000015. A missing exponent converts to 0.
    result.m_point = static_cast<int>(whole.size()) + match.captured(4).toInt();
    result.normalise();
    return result;
}

DecimalDigits DecimalDigits::fromScaled(qint64 scaled, int decimals)
{
    DecimalDigits result;
    result.m_negative = scaled < 0;
    // Negating as unsigned also covers the smallest qint64, whose magnitude no qint64 can hold.
    const quint64 magnitude = scaled < 0 ? 0 - static_cast<quint64>(scaled) : static_cast<quint64>(scaled);
    result.m_digits = std::to_string(magnitude);
    // Example: 123456 with 2 decimals has six digits and the point after four, that is 1234.56.
    result.m_point = static_cast<int>(result.m_digits.size()) - decimals;
    result.normalise();
    return result;
}

int DecimalDigits::compare(const DecimalDigits& other) const
{
    // Signs decide first, with zero as sign 0, so any negative is below zero and any positive
    // above it.
    const int sign = isZero() ? 0 : (m_negative ? -1 : 1);
    const int otherSign = other.isZero() ? 0 : (other.m_negative ? -1 : 1);
    if (sign != otherSign)
        return sign < otherSign ? -1 : 1;
    if (sign == 0)
        return 0;
    // Normalised: the first digit is significant, so more digits before the
    // point is a larger magnitude, and equal counts compare digit by digit.
    int magnitude = 0;
    if (m_point != other.m_point)
        magnitude = m_point < other.m_point ? -1 : 1;
    else if (const int c = m_digits.compare(other.m_digits); c != 0)
        magnitude = c < 0 ? -1 : 1;
    // For negatives the larger magnitude is the smaller value, hence the multiplication by the
    // sign.
    return sign * magnitude;
}

bool DecimalDigits::hasDigitsBeyond(int decimals) const
{
    // Example: 2.675 is digits 2675 with point 1; with 2 decimals, 4 > 1 + 2, so a digit lies
    // beyond the cut.
    return static_cast<int>(m_digits.size()) > m_point + decimals;
}

DecimalDigits DecimalDigits::rounded(int decimals) const
{
    const int keep = m_point + decimals;
    if (keep >= static_cast<int>(m_digits.size()))
        return *this;
    DecimalDigits result;
    result.m_negative = m_negative;
    // The value lies entirely below the first dropped place and rounds to zero: 0.0004 with 2
    // decimals (digit 4, point -3) gives keep -1.
    if (keep < 0)
        return result; // zero
    result.m_digits = m_digits.substr(0, static_cast<std::size_t>(keep));
    result.m_point = m_point;
    // Only the first dropped digit decides: 2675 cut to 267 sees the 5 and becomes 268, that is
    // 2.68.
    if (m_digits[static_cast<std::size_t>(keep)] >= '5') {
        // Away from zero: add one to the last digit kept, carrying leftwards.
        int i = keep - 1;
        while (i >= 0 && result.m_digits[static_cast<std::size_t>(i)] == '9') {
            result.m_digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++result.m_digits[static_cast<std::size_t>(i)];
        } else {
            // Every kept digit was a nine, or none were kept. 9.995 to 2 decimals becomes digit 1
            // with point 2, that is 10.00. 0.005 (keep 0) becomes digit 1 with point -1, that is
            // 0.01.
            result.m_digits.insert(result.m_digits.begin(), '1');
            ++result.m_point;
        }
    }
    result.normalise();
    return result;
}

std::optional<qint64> DecimalDigits::scaled(int decimals) const
{
    const int length = m_point + decimals; // digits of the scaled integer
    // A qint64 has at most 19 digits, so longer results cannot fit; the loop below still checks
    // overflow at exactly 19.
    if (length > 19)
        return std::nullopt;
    quint64 value = 0;
    for (int i = 0; i < length; ++i) {
        // Places past the stored digits are zeros, and digits past `length` are dropped, which
        // cuts rather than rounds. A length of 0 or less gives 0.
        const int digit = i < static_cast<int>(m_digits.size()) ? m_digits[static_cast<std::size_t>(i)] - '0' : 0;
        if (value > (std::numeric_limits<quint64>::max() - static_cast<quint64>(digit)) / 10)
            return std::nullopt;
        value = value * 10 + static_cast<quint64>(digit);
    }
    const quint64 limit = static_cast<quint64>(std::numeric_limits<qint64>::max());
    // The magnitude must fit a positive qint64 before the sign is applied.
    if (value > limit)
        return std::nullopt;
    const qint64 signedValue = static_cast<qint64>(value);
    return isNegative() ? -signedValue : signedValue;
}

QString DecimalDigits::formatBr(int decimals) const
{
    auto digitAt = [this](int i) -> QChar {
        // Positions before the first or past the last stored digit read as '0', which pads both
        // the integer part and the decimals.
        return (i >= 0 && i < static_cast<int>(m_digits.size())) ? QChar(m_digits[static_cast<std::size_t>(i)]) : QChar(u'0');
    };
    QString whole;
    for (int i = 0; i < m_point; ++i)
        whole += digitAt(i);
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    QString grouped;
    grouped.reserve(whole.size() + whole.size() / 3 + 2);
    for (qsizetype i = 0; i < whole.size(); ++i) {
        // A dot goes before each position that has a multiple of three digits to its right:
        // "1234567" becomes "1.234.567".
        if (i > 0 && (whole.size() - i) % 3 == 0)
            grouped += u'.';
        grouped += whole.at(i);
    }
    QString fraction;
    // A nonzero value with a positive point already shows a nonzero integer digit. Otherwise the
    // sign waits for a nonzero decimal, so an unrounded -0.001 with 2 decimals prints "0,00".
    bool anyDigit = !isZero() && m_point > 0;
    for (int i = m_point; i < m_point + decimals; ++i) {
        const QChar c = digitAt(i);
        anyDigit = anyDigit || c != u'0';
        fraction += c;
    }
    QString result = (m_negative && anyDigit) ? QStringLiteral("-") + grouped : grouped;
    if (decimals > 0)
        result += u',' + fraction;
    return result;
}

} // namespace tarvelune
