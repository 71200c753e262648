#pragma once
#include <QString>
#include <QVariant>

#include <optional>

namespace tarvelune {

// The Brazilian notation of numbers on screen: "." between thousands, ","
// before the decimals ("###,###,##0.00", or five decimals).
//
// Rounding works on the decimal digits a person sees (the value taken to 15
// significant digits), half away from zero, so 2.675 gives 2,68 and 1.005
// gives 1,01, exactly as formatting and reading the text back does.

double roundDecimal(double value, int decimals = 2);

// "1.234,50"; always the given number of decimals; no sign on a zero. Any
// magnitude prints with its thousands separators (digits beyond the fifteenth
// significant one are zeros); an empty text for infinity or not-a-number.
QString formatBr(double value, int decimals = 2);

// A scaled integer (123456 with 2 decimals is 1.234,56) in the same notation.
QString formatBrScaled(qint64 scaled, int decimals);

// Reads a typed number into a scaled integer, rounding the typed digits beyond
// `decimals` by the same rule (exact: the text is never turned into a double).
// No value for a text that is not a number or does not fit.
std::optional<qint64> parseBrScaled(const QString& text, int decimals);

// Reads a typed whole number ("1.234", "12,00"); no value for a text that is
// not a number, has a decimal other than zero, or does not fit.
std::optional<qint64> parseBrWhole(const QString& text);

// Compares two typed numbers exactly, every digit counting: -1, 0 or 1 as
// the first is below, equal to or above the second; no value when either is
// not a number.
std::optional<int> compareBr(const QString& first, const QString& second);

// Whether a typed text is a number in the Brazilian notation: an optional
// sign, digits (with "." between groups of three, or no dots at all) and an
// optional "," followed by the decimals ("-1.234,5", "1234", ",5"). Blanks
// around it are ignored; an empty text is not a number.
bool isNumeroBr(const QString& text);

} // namespace tarvelune
