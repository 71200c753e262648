/*
 * Sums a transaction's header totals from the values the line computations stored. descontoTotal
 * decides whether products are shown at list price, and totaisDaTransacao adds the item, freight
 * and service values and derives the transaction total. descontoDoDocumento is a separate net
 * discount that is floored at zero.
 */
#include "transactions/sales/TotaisTransacao.h"

#include "common/domain/ImpostosItem.h"
#include "transactions/sales/ImpostosServico.h"

namespace tarvelune::transacoes {

namespace {

Dinheiro subtotalDeLista(const LinhaItem& l)
{
    return l.quantidade.vezes(l.valorItemOriginal);
}

} // namespace

Dinheiro descontoTotal(const QList<LinhaItem>& itens)
{
    Dinheiro desconto;
    for (const LinhaItem& l : itens) {
        // The list value becomes a two-decimal Quantidade so it can be compared with the unit
        // value, which may carry more decimals.
        const Quantidade lista = Quantidade::de(l.valorItemOriginal.centavos(), 2);
        // Only lines sold below list count here; a line sold above list does not offset the
        // others.
        if (lista > l.valorUnitario)
            desconto += subtotalDeLista(l) - l.subtotal();
    }
    return desconto;
}

Dinheiro descontoDoDocumento(const QList<LinhaItem>& itens)
{
    Dinheiro desconto;
    for (const LinhaItem& l : itens)
        desconto += subtotalDeLista(l) - l.subtotal();
    return desconto.isNegativo() ? Dinheiro() : desconto;
}

TotaisCabecalho totaisDaTransacao(const Transacao& t, const ParametrosFiscais& p)
{
    TotaisCabecalho r;
    const int casas = casasICMS(p.regime);
    // ICMS is accumulated as a Quantidade with the regime's decimals and rounded once at the end.
    r.icms = Quantidade::de(0, casas);
    // Example: with printing on, 2 units listed at 10.00 and sold at 9.00 make the products total
    // 20.00, while itens still adds 18.00.
    const bool precoDeLista = p.imprimirDescontoEspecial && descontoTotal(t.itens) > Dinheiro();
    Dinheiro itens;
    for (const LinhaItem& l : t.itens) {
        itens += l.subtotal();
        r.produtos += precoDeLista ? subtotalDeLista(l) : l.subtotal();
        r.ipi += l.valorIPI;
        r.icms = r.icms + l.valorICMS;
        r.baseICMS += l.baseICMS;
        r.baseSubstituicao += l.baseSubstituicao;
        r.substituicao += l.valorSubstituicao;
    }
    const Dinheiro frete = t.cabecalho.valorFrete;
    if (p.aliquotaFrete > Quantidade() && frete > Dinheiro()) {
        // The freight's ICMS, kept with the decimals of every ICMS value; the
        // company's regime takes the own ICMS off the lines, never the freight's.
        r.icms = r.icms + percentualComCasas(frete, p.aliquotaFrete, casas);
        r.baseICMS += frete;
    }
    r.icms = r.icms.comCasas(casas);

    Dinheiro irrf;
    Dinheiro inss;
    for (const LinhaServico& s : t.servicos) {
        r.servicos += s.subtotal();
        r.issRetido += s.valores.issRetido;
        r.issDevido += s.valores.issPagar;
        r.pisRetido += s.valores.pis + s.valores.cofins + s.valores.cssl;
        irrf += s.valores.irrf;
        inss += s.valores.inss;
    }
    // The test is strictly above, so a total equal to kMinimoIRRF is not retained.
    r.irrfRetido = irrf > kMinimoIRRF ? irrf : Dinheiro();
    r.inssRetido = inss > kMinimoINSS ? inss : Dinheiro();

    // Uses itens, the subtotals as sold, not r.produtos, so showing list prices never changes the
    // total; ICMS and retentions are not added.
    r.transacao = itens + r.ipi + r.substituicao + frete + r.servicos + t.cabecalho.valorSeguro
                  + t.cabecalho.valorOutrasDespesas;
    return r;
}

} // namespace tarvelune::transacoes
