/*
 * Spells numbers and amounts in reais as Brazilian Portuguese words. gfNumeroExtenso names one
 * group from 1 to 999. gfValorExtenso splits an amount into billions, millions, thousands, units
 * and centavos, names each nonzero group with gfNumeroExtenso and joins the groups with the
 * currency words.
 */
#include "common/format/AmountInWords.h"

namespace tarvelune {

namespace {

QString word(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// The first amount the words cannot name.
constexpr qint64 kUmTrilhaoEmCentavos = 100'000'000'000'000LL;

} // namespace

QString gfNumeroExtenso(int numero)
{
    static const char* const hundreds[] = {"",           "cento",      "duzentos",  "trezentos", "quatrocentos",
                                           "quinhentos", "seiscentos", "setecentos", "oitocentos", "novecentos"};
    static const char* const tens[] = {"", "", "vinte", "trinta", "quarenta", "cinquenta",
                                       "sessenta", "setenta", "oitenta", "noventa"};
    static const char* const teens[] = {"dez",   "onze",      "doze",      "treze",   "quatorze",
                                        "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"};
    static const char* const units[] = {"", "um", "dois", "três", "quatro", "cinco", "seis", "sete", "oito", "nove"};

    // Zero and anything outside 1 to 999 give empty text, so gfValorExtenso skips zero groups
    // itself.
    if (numero <= 0 || numero > 999)
        return {};
    // 100 alone is "cem"; with a remainder the hundred is "cento", so 101 gives "cento e um".
    if (numero == 100)
        return QStringLiteral("cem");
    const int h = numero / 100;
    const int t = numero / 10 % 10;
    const int u = numero % 10;
    QString result;
    if (h != 0) {
        result = word(hundreds[h]);
        if (t != 0 || u != 0)
            result += QStringLiteral(" e ");
    }
    if (t >= 2) {
        result += word(tens[t]);
        if (u != 0)
            result += QStringLiteral(" e ");
    }
    // Ten to nineteen take one word from teens, indexed by the unit: 215 gives h 2, t 1, u 5,
    // which is "duzentos e quinze".
    if (t == 1)
        result += word(teens[u]);
    else if (u != 0)
        result += word(units[u]);
    return result;
}

QString gfValorExtenso(const Dinheiro& valor, bool* dentroDaFaixa)
{
    // The flag is cleared first so that a refused amount leaves it false. Zero is in range but
    // yields empty text.
    if (dentroDaFaixa)
        *dentroDaFaixa = false;
    const qint64 totalCents = valor.centavos();
    if (totalCents < 0 || totalCents >= kUmTrilhaoEmCentavos)
        return {};
    if (dentroDaFaixa)
        *dentroDaFaixa = true;

    const int cents = int(totalCents % 100);
    const qint64 whole = totalCents / 100;
    const int units = int(whole % 1000);
    const int thousands = int(whole / 1000 % 1000);
    const int millions = int(whole / 1'000'000 % 1000);
    // Below 10^14 centavos the whole part is under 10^12, so billions stay within 1 to 999.
    const int billions = int(whole / 1'000'000'000);

    QString result;
    if (billions != 0) {
        result += gfNumeroExtenso(billions) + (billions > 1 ? QStringLiteral(" bilhões") : QStringLiteral(" bilhão"));
        // A group followed only by zero groups closes the phrase itself, with "de reais" after
        // billions or millions and "reais" after thousands. For example, 1.000.000,00 gives "um
        // milhão de reais".
        if (millions == 0 && thousands == 0 && units == 0) {
            result += QStringLiteral(" de reais");
            if (cents == 0)
                return result;
        }
    }
    if (millions != 0) {
        if (!result.isEmpty())
            result += u',';
        result += gfNumeroExtenso(millions) + (millions > 1 ? QStringLiteral(" milhões") : QStringLiteral(" milhão"));
        if (thousands == 0 && units == 0) {
            result += QStringLiteral(" de reais");
            if (cents == 0)
                return result;
        }
    }
    if (thousands != 0) {
        if (!result.isEmpty())
            result += u',';
        result += gfNumeroExtenso(thousands) + QStringLiteral(" mil");
        if (units == 0) {
            result += QStringLiteral(" reais");
            if (cents == 0)
                return result;
        }
    }
    if (units != 0) {
        if (!result.isEmpty())
            result += QStringLiteral(" e ");
        // "real" is singular only when the whole amount is 1. For example, 2.500,50 gives "dois
        // mil e quinhentos reais e cinquenta centavos".
        result += gfNumeroExtenso(units) + (whole == 1 ? QStringLiteral(" real") : QStringLiteral(" reais"));
    }
    if (cents != 0) {
        if (!result.isEmpty())
            result += QStringLiteral(" e ");
        result += gfNumeroExtenso(cents) + (cents == 1 ? QStringLiteral(" centavo") : QStringLiteral(" centavos"));
    }
    return result;
}

} // namespace tarvelune
