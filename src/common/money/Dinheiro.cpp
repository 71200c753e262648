#include "common/money/Dinheiro.h"

#include "common/format/BrNumber.h"
#include "common/format/DecimalDigits.h"

#include <algorithm>
#include <limits>

namespace tarvelune {

namespace {

__extension__ typedef __int128 Wide;

constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

Wide potencia10(int expoente)
{
    Wide result = 1;
    for (int i = 0; i < expoente; ++i)
        result *= 10;
    return result;
}

// num / den, half away from zero (den != 0).
Wide dividirArredondando(Wide num, Wide den)
{
    if (den < 0) {
        num = -num;
        den = -den;
    }
    const bool negativo = num < 0;
    const Wide magnitude = negativo ? -num : num;
    Wide quociente = magnitude / den;
    if ((magnitude % den) * 2 >= den)
        ++quociente;
    return negativo ? -quociente : quociente;
}

qint64 limitar(Wide valor)
{
    return static_cast<qint64>(std::clamp<Wide>(valor, kMin, kMax));
}

int casasValidas(int casas)
{
    return std::clamp(casas, 0, Quantidade::maxCasas);
}

// A double rounded to `casas` by the one rule, as a scaled integer.
qint64 escaladoDeDouble(double valor, int casas)
{
    const std::optional<DecimalDigits> digits = DecimalDigits::fromDouble(valor);
    if (!digits)
        return 0;
    if (const std::optional<qint64> scaled = digits->rounded(casas).scaled(casas))
        return *scaled;
    return digits->isNegative() ? kMin : kMax;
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
    if (valor.canConvert<Dinheiro>() && valor.metaType() == QMetaType::fromType<Dinheiro>())
        return valor.value<Dinheiro>();
    if (valor.typeId() == QMetaType::QString)
        return ler(valor.toString()).value_or(Dinheiro());
    bool ok = false;
    const double numero = valor.toDouble(&ok);
    return ok ? deDouble(numero) : Dinheiro();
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
    return Dinheiro(limitar(dividirArredondando(Wide(m_centavos) * fator.unidades(), potencia10(fator.casas()))));
}

Dinheiro Dinheiro::percentual(const Quantidade& taxa) const
{
    return Dinheiro(
        limitar(dividirArredondando(Wide(m_centavos) * taxa.unidades(), potencia10(taxa.casas()) * 100)));
}

std::optional<Dinheiro> Dinheiro::divididoPor(const Quantidade& fator) const
{
    if (fator.isZero())
        return std::nullopt;
    return Dinheiro(
        limitar(dividirArredondando(Wide(m_centavos) * potencia10(fator.casas()), Wide(fator.unidades()))));
}

QList<Dinheiro> Dinheiro::dividir(int partes) const
{
    QList<Dinheiro> result;
    if (partes < 1)
        return result;
    Wide regular = dividirArredondando(m_centavos, partes);
    // Rounding every part up could leave the last one below zero (0,05 in 7
    // parts): then the parts are cut down and the last one takes the rest.
    const Wide anteriores = regular * (partes - 1);
    if ((m_centavos >= 0 && anteriores > m_centavos) || (m_centavos < 0 && anteriores < m_centavos))
        regular = Wide(m_centavos) / partes;
    result.reserve(partes);
    for (int i = 1; i < partes; ++i)
        result.append(Dinheiro(static_cast<qint64>(regular)));
    result.append(Dinheiro(static_cast<qint64>(Wide(m_centavos) - regular * (partes - 1))));
    return result;
}

// ---- Quantidade -----------------------------------------------------------

Quantidade Quantidade::de(qint64 unidades, int casas)
{
    Quantidade q;
    q.m_unidades = unidades;
    q.m_casas = casasValidas(casas);
    return q;
}

Quantidade Quantidade::deDouble(double valor, int casas)
{
    casas = casasValidas(casas);
    return de(escaladoDeDouble(valor, casas), casas);
}

Quantidade Quantidade::deVariant(const QVariant& valor, int casas)
{
    if (!valor.isValid() || valor.isNull())
        return de(0, casas);
    if (valor.metaType() == QMetaType::fromType<Quantidade>())
        return valor.value<Quantidade>().comCasas(casas);
    if (valor.typeId() == QMetaType::QString)
        return ler(valor.toString(), casas).value_or(de(0, casas));
    bool ok = false;
    const double numero = valor.toDouble(&ok);
    return ok ? deDouble(numero, casas) : de(0, casas);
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
    return static_cast<double>(m_unidades) / static_cast<double>(potencia10(m_casas));
}

QString Quantidade::formatar() const
{
    return formatBrScaled(m_unidades, m_casas);
}

Quantidade Quantidade::comCasas(int casas) const
{
    casas = casasValidas(casas);
    if (casas >= m_casas)
        return de(limitar(Wide(m_unidades) * potencia10(casas - m_casas)), casas);
    return de(limitar(dividirArredondando(m_unidades, potencia10(m_casas - casas))), casas);
}

Dinheiro Quantidade::vezes(const Quantidade& precoUnitario) const
{
    const Wide produto = Wide(m_unidades) * precoUnitario.unidades();
    const int casas = m_casas + precoUnitario.casas();
    const Wide centavos = casas >= 2 ? dividirArredondando(produto, potencia10(casas - 2))
                                     : produto * potencia10(2 - casas);
    return Dinheiro::deCentavos(limitar(centavos));
}

Quantidade Quantidade::operator+(const Quantidade& o) const
{
    const int casas = std::max(m_casas, o.m_casas);
    return de(limitar(Wide(comCasas(casas).m_unidades) + o.comCasas(casas).m_unidades), casas);
}

Quantidade Quantidade::operator-(const Quantidade& o) const
{
    const int casas = std::max(m_casas, o.m_casas);
    return de(limitar(Wide(comCasas(casas).m_unidades) - o.comCasas(casas).m_unidades), casas);
}

int Quantidade::compare(const Quantidade& o) const
{
    const int casas = std::max(m_casas, o.m_casas);
    const Wide a = Wide(m_unidades) * potencia10(casas - m_casas);
    const Wide b = Wide(o.m_unidades) * potencia10(casas - o.m_casas);
    return a < b ? -1 : (a > b ? 1 : 0);
}

} // namespace tarvelune
