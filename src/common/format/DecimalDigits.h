#pragma once
#include <QString>

#include <optional>
#include <string>

namespace tarvelune {

// A decimal number held as its digits, so that rounding works on the digits a
// person sees or typed, never on a binary fraction. This is the one rounding
// rule of the program: half away from zero on the digit after the last one
// kept (2,675 -> 2,68; -1,005 -> -1,01).
class DecimalDigits {
public:
    // The value taken to fifteen significant digits; no value for infinity or NaN.
    static std::optional<DecimalDigits> fromDouble(double value);
    // n, when `value` is the double nearest to n / 10^decimals for a whole n
    // of at most fifteen digits (what a scaled amount becomes as a double):
    // fromDouble(value).rounded(decimals).scaled(decimals) is then n, found
    // without writing the digits out. No value otherwise.
    static std::optional<qint64> exactScaled(double value, int decimals);
    // A text in the Brazilian notation, already checked with isNumeroBr.
    static std::optional<DecimalDigits> fromText(const QString& text);
    // A text in the notation of the database and of its drivers: an optional
    // sign, digits with an optional "." before the decimals, an optional
    // exponent ("-1234.5", ".5", "1.5e-05"); no thousands separators. No value
    // for anything else.
    static std::optional<DecimalDigits> fromDbText(const QString& text);
    // 123456 with 2 decimals is 1234,56.
    static DecimalDigits fromScaled(qint64 scaled, int decimals);

    DecimalDigits rounded(int decimals) const;
    // Whether any significant digit lies beyond `decimals` after the point.
    bool hasDigitsBeyond(int decimals) const;
    // The value times 10^decimals, cut after the point (round first); no value
    // when it does not fit in 64 bits.
    std::optional<qint64> scaled(int decimals) const;
    // "1.234,56" with exactly `decimals` decimals (round first); no sign on zero.
    QString formatBr(int decimals) const;

    // -1, 0 or 1 as this value is below, equal to or above the other.
    int compare(const DecimalDigits& other) const;

    bool isZero() const { return m_digits.empty(); }
    bool isNegative() const { return m_negative && !isZero(); }

private:
    void normalise();

    bool m_negative = false;
    std::string m_digits; // significant digits, no leading or trailing zeros
    int m_point = 0;      // how many of them (or of zeros beyond them) precede the point
};

} // namespace tarvelune
