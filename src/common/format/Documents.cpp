#include "common/format/Documents.h"

namespace tarvelune {

namespace {

int digitValue(QChar c)
{
    return (c >= u'0' && c <= u'9') ? c.unicode() - u'0' : 0;
}

// Weighted sum of characters `last` down to 1 (1-based), the weights starting
// at 2 and going back to 2 after `maxWeight`.
int weightedSum(const QString& text, int last, int maxWeight)
{
    int sum = 0;
    int weight = 2;
    for (int position = last; position >= 1; --position) {
        sum += digitValue(text.at(position - 1)) * weight;
        weight = weight == maxWeight ? 2 : weight + 1;
    }
    return sum;
}

// 11 minus the remainder, where remainders 0 and 1 give 0.
QChar checkDigit(int sum)
{
    const int remainder = sum % 11;
    return QChar(u'0' + (remainder < 2 ? 0 : 11 - remainder));
}

QString punctuated(const QString& text, const QList<QPair<int, QChar>>& marks)
{
    QString result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        for (const auto& mark : marks) {
            if (mark.first == i + 1)
                result += mark.second;
        }
        result += text.at(i);
    }
    return result;
}

} // namespace

bool gfDigitoCPFCNPJ(const QString& text)
{
    if (text.size() == 14) {
        const QChar first = checkDigit(weightedSum(text, 12, 9));
        const QChar second = checkDigit(weightedSum(text, 13, 9));
        return text.at(12) == first && text.at(13) == second;
    }
    if (text.size() == 11) {
        const QChar first = checkDigit(weightedSum(text, 9, 10));
        const QChar second = checkDigit(weightedSum(text, 10, 11));
        return text.at(9) == first && text.at(10) == second;
    }
    return false;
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
    digits = digits.rightJustified(8, u'0');
    return digits.left(digits.size() - 3) + u'-' + digits.right(3);
}

} // namespace tarvelune
