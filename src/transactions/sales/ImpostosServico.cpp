#include "transactions/sales/ImpostosServico.h"

#include "common/money/Exato.h"

namespace tarvelune::transacoes {

namespace {

Dinheiro taxado(const Dinheiro& bruto, const Quantidade& taxa)
{
    return taxa.isNegativo() ? Dinheiro() : bruto.percentual(taxa);
}

} // namespace

Quantidade quantidadeTributavel(const Quantidade& q)
{
    const qint64 escala = exato::potencia10(q.casas());
    const qint64 unidades = q.unidades();
    qint64 inteiro = unidades / escala; // towards zero
    const qint64 resto = unidades % escala;
    const qint64 dobro = 2 * (resto < 0 ? -resto : resto);
    const qint64 passo = unidades < 0 ? -1 : 1;
    if (dobro > escala || (dobro == escala && inteiro % 2 != 0))
        inteiro += passo;
    return Quantidade::inteiro(inteiro);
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
