#include "common/domain/ImpostosItem.h"

#include "common/money/Exato.h"

#include <algorithm>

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

// base x taxa / 100 with `casas` decimals, rounded once.
Quantidade percentualCom(const Dinheiro& base, const Quantidade& taxa, int casas)
{
    return Quantidade::de(exato::multiplicarDividirLimitado(base.centavos(), taxa.unidades(),
                                                            exato::potencia10(taxa.casas() + 4 - casas)),
                          casas);
}

// What remains of the total after a reduction in percent, rounded once.
Dinheiro semReducao(const Dinheiro& total, const Quantidade& reducao)
{
    return total.percentual(Quantidade::inteiro(100) - entre0e100(reducao));
}

Dinheiro paraDinheiro(const Quantidade& valor)
{
    return Dinheiro::deCentavos(valor.comCasas(2).unidades());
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

    r.baseIPI = semReducao(e.bruto, t.reducaoBaseIPI);
    r.valorIPI = e.ipiDigitado ? *e.ipiDigitado : r.baseIPI.percentual(aliquotaIPI);
    if (r.valorIPI.isZero())
        r.baseIPI = {};

    Dinheiro baseICMS = semReducao(e.bruto, t.reducaoBaseICMS);
    if (e.consumidorFinal)
        baseICMS += r.valorIPI;
    const Quantidade icms =
        e.icmsDigitado ? e.icmsDigitado->comCasas(casas) : percentualCom(baseICMS, aliquotaICMS, casas);

    if (!margem.isZero()) {
        r.baseSubstituicao = baseICMS.percentual(Quantidade::inteiro(100) + margem);
        r.valorSubstituicao = r.baseSubstituicao.percentual(aliquotaICMS);
        if (t.separarSubstituicao)
            r.valorSubstituicao =
                std::max(Dinheiro(), paraDinheiro(Quantidade::de(r.valorSubstituicao.centavos(), 2) - icms));
        if (r.valorSubstituicao.isZero())
            r.baseSubstituicao = {};
    }
    const bool semICMSProprio = e.regime.optanteSimplesFederal || (!margem.isZero() && !t.separarSubstituicao);
    if (!semICMSProprio && !icms.isZero()) {
        r.baseICMS = baseICMS;
        r.valorICMS = icms;
    } else {
        r.valorICMS = Quantidade::de(0, casas);
    }
    return r;
}

} // namespace tarvelune
