/*
 * Works out a service line's taxes. The taxable gross is the quantity as a whole number times the
 * unit value, and each tax is a percentage of that gross, set only under its retention flag.
 */
#include "transactions/sales/ImpostosServico.h"


namespace tarvelune::transacoes {

namespace {

Dinheiro taxado(const Dinheiro& bruto, const Quantidade& taxa)
{
    // A negative rate yields an empty amount rather than a negative tax.
    return taxa.isNegativo() ? Dinheiro() : bruto.percentual(taxa);
}

} // namespace

Quantidade quantidadeTributavel(const Quantidade& q)
{
    return Quantidade::inteiro(q.comoInteiro());
}

Dinheiro brutoTributavel(const LinhaServico& l)
{
    return quantidadeTributavel(l.quantidade).vezes(l.valorUnitario);
}

ValoresServico impostosDoServico(const Dinheiro& bruto, const TributacaoServico& t)
{
    ValoresServico v;
    const Dinheiro iss = taxado(bruto, t.iss);
    (t.retemISS ? v.issRetido : v.issPagar) = iss;
    if (t.retemPIS) {
        // PIS, COFINS and CSSL are all set together under the single retemPIS flag.
        v.pis = taxado(bruto, t.pis);
        v.cofins = taxado(bruto, t.cofins);
        v.cssl = taxado(bruto, t.cssl);
    }
    if (t.retemINSS)
        v.inss = taxado(bruto, t.inss);
    if (t.retemIRRF)
        v.irrf = taxado(bruto, t.irrf);
    return v;
}

} // namespace tarvelune::transacoes
