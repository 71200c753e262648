/*
 * Checks CPF and CNPJ numbers by their two módulo-11 check digits and formats CPF, CNPJ and CEP
 * texts with their marks. normalizarCPFCNPJ strips the mask characters, upper-cases the rest and
 * picks the rule by length alone, 11 or 14 characters. validCpf and validCnpj assume that length.
 */
#include "common/format/Documents.h"

#include <algorithm>

namespace tarvelune {

namespace {

// ASCII code minus 48: a digit counts as itself, a letter of an
// alphanumeric CNPJ as 17 ("A") onwards.
int charValue(QChar c)
{
    return c.unicode() - u'0';
}

// Weighted sum of characters `last` down to 1 (1-based), the weights starting
// at 2 and going back to 2 after `maxWeight`.
int weightedSum(const QString& text, int last, int maxWeight)
{
    int sum = 0;
    int weight = 2;
    for (int position = last; position >= 1; --position) {
        sum += charValue(text.at(position - 1)) * weight;
        // The CPF sums pass maxWeight 10 and 11 over 9 and 10 places, so their weights never wrap.
        // The CNPJ sums pass 9, cycling 2 to 9 from the right.
        weight = weight == maxWeight ? 2 : weight + 1;
    }
    return sum;
}

// 11 minus the remainder, where remainders 0 and 1 give 0.
QChar checkDigit(int sum)
{
    const int remainder = sum % 11;
    // Example for "111.444.777-35": the first sum is 162, remainder 8, digit 3. The second, which
    // includes that 3, is 204, remainder 6, digit 5.
    return QChar(u'0' + (remainder < 2 ? 0 : 11 - remainder));
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isUpperLetterOrDigit(QChar c)
{
    return isDigit(c) || (c >= u'A' && c <= u'Z');
}

bool isMaskMark(QChar c)
{
    return c == u'.' || c == u'/' || c == u'-' || c.isSpace() || c == u'_';
}

bool validCpf(const QString& text)
{
    if (!std::all_of(text.cbegin(), text.cend(), isDigit))
        return false;
    // The second check digit's sum runs over the first check digit too, at position 10.
    return text.at(9) == checkDigit(weightedSum(text, 9, 10)) && text.at(10) == checkDigit(weightedSum(text, 10, 11));
}

bool validCnpj(const QString& text)
{
    if (!std::all_of(text.cbegin(), text.cbegin() + 12, isUpperLetterOrDigit) || !isDigit(text.at(12))
        || !isDigit(text.at(13)))
        return false;
    return text.at(12) == checkDigit(weightedSum(text, 12, 9)) && text.at(13) == checkDigit(weightedSum(text, 13, 9));
}

QString punctuated(const QString& text, const QList<QPair<int, QChar>>& marks)
{
    QString result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        for (const auto& mark : marks) {
            // A mark numbered p goes before the p-th character, that is after p - 1 characters:
            // {4, '.'} turns "123456..." into "123.456...". Marks beyond the text's end never
            // match.
            if (mark.first == i + 1)
                result += mark.second;
        }
        result += text.at(i);
    }
    return result;
}

} // namespace

std::optional<QString> normalizarCPFCNPJ(const QString& texto)
{
    QString documento;
    for (const QChar c : texto) {
        // Any other character stays and makes both checks fail.
        if (!isMaskMark(c))
            documento += c.toUpper();
    }
    if (documento.size() == 11 && validCpf(documento))
        return documento;
    if (documento.size() == 14 && validCnpj(documento))
        return documento;
    return std::nullopt;
}

bool gfDigitoCPFCNPJ(const QString& text)
{
    return normalizarCPFCNPJ(text).has_value();
}

QString gfFormatarCPFCNPJ(const QString& digitos, int tipoPessoa)
{
    if (digitos.trimmed().isEmpty())
        return {};
    if (tipoPessoa == 2)
        return punctuated(digitos.left(14), {{3, u'.'}, {6, u'.'}, {9, u'/'}, {13, u'-'}});
    if (tipoPessoa == 1)
        return punctuated(digitos.left(11), {{4, u'.'}, {7, u'.'}, {10, u'-'}});
    return {};
}

QString gfFormatarCEP(const QVariant& cep)
{
    if (cep.isNull() || !cep.isValid())
        return {};
    QString digits;
    for (const QChar c : cep.toString()) {
        if (c >= u'0' && c <= u'9')
            digits += c;
    }
    if (digits.isEmpty())
        return {};
    // More than eight digits are kept whole, with the hyphen before the last three; "1310100"
    // becomes "01310-100".
    digits = digits.rightJustified(8, u'0');
    return digits.left(digits.size() - 3) + u'-' + digits.right(3);
}

} // namespace tarvelune
