#include "common/domain/ImpostosItem.h"

#include "common/money/Exato.h"

#include <algorithm>
#include <limits>

namespace tarvelune {

namespace {

Quantidade naoNegativo(const Quantidade& valor)
{
    return valor.isNegativo() ? Quantidade::de(0, valor.casas()) : valor;
}

Quantidade entre0e100(const Quantidade& valor)
{
    const Quantidade cem = Quantidade::inteiro(100);
    return valor > cem ? cem.comCasas(valor.casas()) : naoNegativo(valor);
}

} // namespace

Quantidade percentualComCasas(const Dinheiro& base, const Quantidade& taxa, int casas)
{
    return Quantidade::de(exato::multiplicarDividirLimitado(base.centavos(), taxa.unidades(),
                                                            exato::potencia10(taxa.casas() + 4 - casas)),
                          casas);
}

namespace {

// An exact decimal: unidades x 10^-casas (casas may grow past 5 while a
// line's taxes are worked out; every value is rounded once at the end).
struct Decimal {
    __int128 unidades = 0;
    int casas = 0;
};

__int128 potencia(int expoente)
{
    __int128 r = 1;
    while (expoente-- > 0)
        r *= 10;
    return r;
}

Decimal de(const Quantidade& q)
{
    return {q.unidades(), q.casas()};
}

Decimal de(const Dinheiro& d)
{
    return {d.centavos(), 2};
}

Decimal vezes(const Decimal& a, const Decimal& b)
{
    return {a.unidades * b.unidades, a.casas + b.casas};
}

Decimal mais(const Decimal& a, const Decimal& b)
{
    const int casas = std::max(a.casas, b.casas);
    return {a.unidades * potencia(casas - a.casas) + b.unidades * potencia(casas - b.casas), casas};
}

// What remains of 100 % after a percentage, as a factor: (100 - p) / 100.
Decimal restante(const Quantidade& percentual)
{
    return {100 * potencia(percentual.casas()) - percentual.unidades(), percentual.casas() + 2};
}

// A percentage as a factor: p / 100.
Decimal fator(const Quantidade& percentual)
{
    return {percentual.unidades(), percentual.casas() + 2};
}

// Rounded once, half away from zero, to `casas` decimals (held within 64 bits).
qint64 arredondar(const Decimal& d, int casas)
{
    if (d.casas <= casas)
        return static_cast<qint64>(d.unidades * potencia(casas - d.casas));
    const __int128 divisor = potencia(d.casas - casas);
    __int128 q = d.unidades / divisor;
    const __int128 resto = d.unidades % divisor;
    if (2 * (resto < 0 ? -resto : resto) >= divisor)
        q += d.unidades < 0 ? -1 : 1;
    constexpr __int128 kMaximo = std::numeric_limits<qint64>::max();
    return static_cast<qint64>(q > kMaximo ? kMaximo : (q < -kMaximo ? -kMaximo : q));
}

Dinheiro emDinheiro(const Decimal& d)
{
    return Dinheiro::deCentavos(arredondar(d, 2));
}

} // namespace

ImpostosItem impostosDoItem(const EntradaImpostosItem& e)
{
    ImpostosItem r;
    const int casas = casasICMS(e.regime);
    const TributacaoItem& t = e.tributacao;
    const Quantidade aliquotaIPI = naoNegativo(t.aliquotaIPI);
    const Quantidade aliquotaICMS = naoNegativo(t.aliquotaICMS);
    const Quantidade margem = naoNegativo(t.margemSubstituicao);

    // The line's gross exactly (unit value x quantity), never rounded first;
    // each base is the gross less its reduction, each tax its base times the
    // rate, rounded once when it is kept.
    const Decimal bruto = vezes(de(e.valorUnitario), de(e.quantidade));
    const Decimal baseIPI = vezes(bruto, restante(entre0e100(t.reducaoBaseIPI)));
    r.baseIPI = emDinheiro(baseIPI);
    r.valorIPI = e.ipiDigitado ? *e.ipiDigitado : emDinheiro(vezes(baseIPI, fator(aliquotaIPI)));
    if (r.valorIPI.isZero())
        r.baseIPI = {};

    Decimal baseICMS = vezes(bruto, restante(entre0e100(t.reducaoBaseICMS)));
    if (e.consumidorFinal)
        baseICMS = mais(baseICMS, de(r.valorIPI));
    // A typed ICMS stands for the line's own ICMS only: the substitution is
    // always worked out from the computed one, so typing it never changes
    // what the client pays.
    const Decimal icmsCalculado = vezes(baseICMS, fator(aliquotaICMS));
    const Quantidade icms = e.icmsDigitado ? e.icmsDigitado->comCasas(casas)
                                           : Quantidade::de(arredondar(icmsCalculado, casas), casas);

    if (!margem.isZero()) {
        r.baseSubstituicao = emDinheiro(vezes(baseICMS, mais({1, 0}, fator(margem))));
        r.valorSubstituicao = emDinheiro(vezes(de(r.baseSubstituicao), fator(aliquotaICMS)));
        if (t.separarSubstituicao)
            r.valorSubstituicao = std::max(
                Dinheiro(), emDinheiro(mais(de(r.valorSubstituicao), {-icmsCalculado.unidades, icmsCalculado.casas})));
        if (r.valorSubstituicao.isZero())
            r.baseSubstituicao = {};
    }
    const bool semICMSProprio = e.regime.optanteSimplesFederal || (!margem.isZero() && !t.separarSubstituicao);
    if (!semICMSProprio && !icms.isZero()) {
        r.baseICMS = emDinheiro(baseICMS);
        r.valorICMS = icms;
    } else {
        r.valorICMS = Quantidade::de(0, casas);
    }
    return r;
}

} // namespace tarvelune
