/*
 * Implements exact decimal arithmetic for Dinheiro (whole centavos) and Quantidade (a scaled
 * integer with 0 to 5 decimals). Conversions from doubles, database values and Brazilian text all
 * end in a scaled qint64, through DecimalDigits, parseBrScaled and the exato helpers. Results that
 * leave the qint64 range become its nearest end instead of wrapping. Arithmetic brings both sides
 * to a common count of decimals, or divides once by a power of ten, so each result is rounded a
 * single time.
 */
#include "common/money/Dinheiro.h"

#include "common/format/BrNumber.h"
#include "common/format/DecimalDigits.h"
#include "common/money/Exato.h"

#include <algorithm>
#include <limits>

namespace tarvelune {

namespace {

constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

// A result that did not fit: the nearest end of the range.
qint64 ouLimite(std::optional<qint64> valor, bool negativo)
{
    // An empty optional means the exact result overflowed; the sign the caller passes picks kMin
    // or kMax.
    return valor ? *valor : (negativo ? kMin : kMax);
}

int casasValidas(int casas)
{
    // Out-of-range counts are clamped: -1 becomes 0 and 7 becomes 5.
    return std::clamp(casas, 0, Quantidade::maxCasas);
}

// A double rounded to `casas` by the one rule, as a scaled integer.
qint64 escaladoDeDouble(double valor, int casas)
{
    // What paraVariant wrote: read without writing its digits out.
    if (const std::optional<qint64> exato = DecimalDigits::exactScaled(valor, casas))
        return *exato;
    const std::optional<DecimalDigits> digits = DecimalDigits::fromDouble(valor);
    // A double that DecimalDigits cannot turn into digits gives zero.
    if (!digits)
        return 0;
    if (const std::optional<qint64> scaled = digits->rounded(casas).scaled(casas))
        return *scaled;
    // Digits that no longer fit once scaled saturate by their sign.
    return digits->isNegative() ? kMin : kMax;
}

// A value read from the database as a scaled integer with `casas` decimals:
// integers exactly, texts in the database's notation ("1.500" is one and a
// half), other numbers as doubles. Null, empty or not a number: zero.
qint64 escaladoDoBanco(const QVariant& valor, int casas)
{
    if (!valor.isValid() || valor.isNull())
        return 0;
    switch (valor.typeId()) {
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        const std::optional<DecimalDigits> digits = DecimalDigits::fromDbText(valor.toString());
        if (!digits)
            return 0;
        if (const std::optional<qint64> scaled = digits->rounded(casas).scaled(casas))
            return *scaled;
        return digits->isNegative() ? kMin : kMax;
    }
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::SChar:
        // An integer is multiplied by 10^casas (7 with casas 2 gives 700). An overflow saturates
        // by the integer's sign.
        return ouLimite(exato::multiplicar(valor.toLongLong(), exato::potencia10(casas)), valor.toLongLong() < 0);
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::UChar: {
        const qulonglong inteiro = valor.toULongLong();
        // An unsigned value above the qint64 maximum cannot be scaled, so it returns kMax
        // directly.
        if (inteiro > static_cast<qulonglong>(kMax))
            return kMax;
        return ouLimite(exato::multiplicar(static_cast<qint64>(inteiro), exato::potencia10(casas)), false);
    }
    default: {
        bool ok = false;
        const double numero = valor.toDouble(&ok);
        return ok ? escaladoDeDouble(numero, casas) : 0;
    }
    }
}

} // namespace

// ---- Dinheiro -------------------------------------------------------------

Dinheiro Dinheiro::deDouble(double valor)
{
    return Dinheiro(escaladoDeDouble(valor, 2));
}

Dinheiro Dinheiro::deVariant(const QVariant& valor)
{
    if (!valor.isValid() || valor.isNull())
        return {};
    // A Dinheiro held in the variant itself is returned as it is, with no rounding.
    if (valor.metaType() == QMetaType::fromType<Dinheiro>())
        return valor.value<Dinheiro>();
    return Dinheiro(escaladoDoBanco(valor, 2));
}

std::optional<Dinheiro> Dinheiro::ler(const QString& textoBr)
{
    if (const std::optional<qint64> scaled = parseBrScaled(textoBr, 2))
        return Dinheiro(*scaled);
    return std::nullopt;
}

double Dinheiro::paraDouble() const
{
    // Correctly rounded, so the nearest double to the amount: it reads back
    // to the same centavos.
    return static_cast<double>(m_centavos) / 100.0;
}

QString Dinheiro::formatar() const
{
    return formatBrScaled(m_centavos, 2);
}

Dinheiro Dinheiro::vezes(const Quantidade& fator) const
{
    // The product is divided by 10^casas of the factor, with one rounding: 1.000,00 (100000) times
    // 1,5 (15, one decimal) is 100000 × 15 / 10 = 150000, that is 1.500,00.
    return Dinheiro(exato::multiplicarDividirLimitado(m_centavos, fator.unidades(), exato::potencia10(fator.casas())));
}

Dinheiro Dinheiro::percentual(const Quantidade& taxa) const
{
    // A percentage needs two more powers of ten in the divisor: 1.234,56 at 18 (casas 0) is 123456
    // × 18 / 100 = 22222,08, which rounds to 22222, that is 222,22.
    return Dinheiro(exato::multiplicarDividirLimitado(m_centavos, taxa.unidades(), exato::potencia10(taxa.casas() + 2)));
}

std::optional<Dinheiro> Dinheiro::divididoPor(const Quantidade& fator) const
{
    if (fator.isZero())
        return std::nullopt;
    // Dividing by units/10^casas is multiplying by 10^casas and dividing by units: 10,00 divided
    // by 2,5 (25, one decimal) is 1000 × 10 / 25 = 400, that is 4,00.
    return Dinheiro(exato::multiplicarDividirLimitado(m_centavos, exato::potencia10(fator.casas()), fator.unidades()));
}

QList<Dinheiro> Dinheiro::dividir(int partes) const
{
    QList<Dinheiro> result;
    if (partes < 1)
        return result;
    // Each regular part is the amount over partes, rounded: 1.234,56 in 3 gives 123456 / 3 =
    // 41152.
    qint64 regular = exato::multiplicarDividirLimitado(m_centavos, 1, partes);
    // Rounding every part up could leave the last one below zero (0,05 in 7
    // parts): then the parts are cut down and the last one takes the rest.
    const std::optional<qint64> anteriores = exato::multiplicar(regular, partes - 1);
    // For 0,05 in 7, the rounded 5 / 7 is 1 and six such parts make 6, more than 5. So regular
    // becomes the truncated 5 / 7 = 0, and the last part is 5.
    if (!anteriores || (m_centavos >= 0 && *anteriores > m_centavos) || (m_centavos < 0 && *anteriores < m_centavos))
        regular = m_centavos / partes;
    result.reserve(partes);
    for (int i = 1; i < partes; ++i)
        result.append(Dinheiro(regular));
    // Within the amount now, so the difference fits.
    result.append(Dinheiro(m_centavos - regular * (partes - 1)));
    return result;
}

// ---- Quantidade -----------------------------------------------------------

Quantidade Quantidade::de(qint64 unidades, int casas)
{
    Quantidade q;
    q.m_unidades = unidades;
    // The count of decimals is clamped to 0..5, while unidades is kept exactly as given.
    q.m_casas = casasValidas(casas);
    return q;
}

Quantidade Quantidade::deDouble(double valor, int casas)
{
    casas = casasValidas(casas);
    // casas is clamped before rounding, so the scale of the rounding matches the one de stores.
    return de(escaladoDeDouble(valor, casas), casas);
}

Quantidade Quantidade::deVariant(const QVariant& valor, int casas)
{
    if (!valor.isValid() || valor.isNull())
        return de(0, casas);
    // A Quantidade held in the variant keeps its value and is brought to the requested decimals by
    // comCasas.
    if (valor.metaType() == QMetaType::fromType<Quantidade>())
        return valor.value<Quantidade>().comCasas(casas);
    casas = casasValidas(casas);
    return de(escaladoDoBanco(valor, casas), casas);
}

std::optional<Quantidade> Quantidade::ler(const QString& textoBr, int casas)
{
    casas = casasValidas(casas);
    if (const std::optional<qint64> scaled = parseBrScaled(textoBr, casas))
        return de(*scaled, casas);
    return std::nullopt;
}

double Quantidade::paraDouble() const
{
    return static_cast<double>(m_unidades) / static_cast<double>(exato::potencia10(m_casas));
}

QString Quantidade::formatar() const
{
    return formatBrScaled(m_unidades, m_casas);
}

Quantidade Quantidade::comCasas(int casas) const
{
    casas = casasValidas(casas);
    // More decimals scale up exactly (1,5 to three decimals: 15 × 100 = 1500), saturating on
    // overflow. Fewer decimals divide once by the power of ten, which rounds.
    if (casas >= m_casas)
        return de(ouLimite(exato::multiplicar(m_unidades, exato::potencia10(casas - m_casas)), isNegativo()), casas);
    return de(exato::multiplicarDividirLimitado(m_unidades, 1, exato::potencia10(m_casas - casas)), casas);
}

qint64 Quantidade::comoInteiro() const
{
    const qint64 escala = exato::potencia10(m_casas);
    qint64 inteiro = m_unidades / escala; // towards zero
    const qint64 resto = m_unidades % escala;
    const qint64 dobro = 2 * (resto < 0 ? -resto : resto);
    // 2,5 with one decimal is 25: inteiro 2, resto 5, dobro 10 equals escala and 2 is even, so the
    // result stays 2. For 3,5 it becomes 4. Since % keeps the sign of the dividend, resto is taken
    // as its magnitude and the step goes away from zero.
    if (dobro > escala || (dobro == escala && inteiro % 2 != 0))
        inteiro += m_unidades < 0 ? -1 : 1;
    return inteiro;
}

Dinheiro Quantidade::vezes(const Quantidade& precoUnitario) const
{
    const int casas = m_casas + precoUnitario.casas();
    // With two or more decimals in the product, it is divided down to centavos once: 2,5 × 3,10
    // (25 and 310, casas 3) is 25 × 310 / 10 = 775, that is 7,75.
    if (casas >= 2)
        return Dinheiro::deCentavos(
            exato::multiplicarDividirLimitado(m_unidades, precoUnitario.unidades(), exato::potencia10(casas - 2)));
    // Fewer than two decimals are scaled up instead: 3 × 4 (casas 0) is 12 × 100 = 1200 centavos.
    // An overflow at either step saturates by the sign of the product.
    const bool negativo = (m_unidades < 0) != (precoUnitario.unidades() < 0);
    const std::optional<qint64> produto = exato::multiplicar(m_unidades, precoUnitario.unidades());
    return Dinheiro::deCentavos(
        ouLimite(produto ? exato::multiplicar(*produto, exato::potencia10(2 - casas)) : std::nullopt, negativo));
}

Quantidade Quantidade::operator+(const Quantidade& o) const
{
    const int casas = std::max(m_casas, o.m_casas);
    // Both sides are brought to the larger count of decimals before adding, and an overflowing sum
    // saturates by the sign of the left operand.
    const qint64 a = comCasas(casas).m_unidades;
    return de(ouLimite(exato::somar(a, o.comCasas(casas).m_unidades), a < 0), casas);
}

Quantidade Quantidade::operator-(const Quantidade& o) const
{
    const int casas = std::max(m_casas, o.m_casas);
    const qint64 a = comCasas(casas).m_unidades;
    return de(ouLimite(exato::subtrair(a, o.comCasas(casas).m_unidades), a < 0), casas);
}

int Quantidade::compare(const Quantidade& o) const
{
    const int casas = std::max(m_casas, o.m_casas);
    // One side is scaled up; one that no longer fits lies beyond the other.
    const std::optional<qint64> a = exato::multiplicar(m_unidades, exato::potencia10(casas - m_casas));
    const std::optional<qint64> b = exato::multiplicar(o.m_unidades, exato::potencia10(casas - o.m_casas));
    // Only the side with fewer decimals is scaled, so at most one of a and b can be empty. An
    // empty side exceeds anything the other holds, so its own sign decides the order.
    if (!a)
        return m_unidades < 0 ? -1 : 1;
    if (!b)
        return o.m_unidades < 0 ? 1 : -1;
    return *a < *b ? -1 : (*a > *b ? 1 : 0);
}

} // namespace tarvelune
