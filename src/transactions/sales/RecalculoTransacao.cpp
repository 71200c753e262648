/*
 * Runs a transaction's recalculation in a fixed order: each item and service line not yet stored
 * is taxed, the header totals are summed from the values the lines hold, and then the installments
 * are regenerated from the new total and optionally settled. The order matters because
 * totaisDaTransacao reads the per-line values and gerarParcelas reads the total.
 */
#include "transactions/sales/RecalculoTransacao.h"

#include "common/domain/ImpostosItem.h"
#include "transactions/sales/ImpostosServico.h"
#include "transactions/sales/PrecoItem.h"
#include "transactions/sales/TotaisTransacao.h"

namespace tarvelune::transacoes {

void calcularLinhaItem(LinhaItem& l, bool consumidorFinal, const ParametrosFiscais& p)
{
    // The currency conversion comes first so the taxes below are computed on the unit value in
    // reais.
    if (l.moeda)
        l.valorUnitario = precoEmReais(*l.moeda);
    EntradaImpostosItem e;
    e.valorUnitario = l.valorUnitario;
    e.quantidade = l.quantidade;
    e.tributacao = l.tributacao;
    e.consumidorFinal = consumidorFinal;
    e.regime = p.regime;
    e.ipiDigitado = l.ipiDigitado;
    e.icmsDigitado = l.icmsDigitado;
    const ImpostosItem i = impostosDoItem(e);
    l.baseIPI = i.baseIPI;
    l.valorIPI = i.valorIPI;
    l.baseICMS = i.baseICMS;
    l.valorICMS = i.valorICMS;
    l.baseSubstituicao = i.baseSubstituicao;
    l.valorSubstituicao = i.valorSubstituicao;
}

void calcularLinhaServico(LinhaServico& l)
{
    l.valores = impostosDoServico(brutoTributavel(l), l.tributacao);
}

void recalcularValores(Transacao& t, const ParametrosFiscais& p)
{
    for (LinhaItem& l : t.itens)
        if (!l.guardada)
            calcularLinhaItem(l, t.cabecalho.consumidorFinal, p);
    for (LinhaServico& l : t.servicos)
        if (!l.guardada)
            calcularLinhaServico(l);
    t.cabecalho.totais = totaisDaTransacao(t, p);
}

Resultado recalcular(Transacao& t, const ParametrosFiscais& p, const OrigemParcelas& origem, bool baixar)
{
    recalcularValores(t, p);
    // On refusal this returns before settling; the recalculated line values and totals stay in t.
    if (Resultado r = gerarParcelas(t, origem); !r.ok())
        return r;
    if (baixar)
        baixarParcelas(t, origem);
    return Resultado::sucesso();
}

} // namespace tarvelune::transacoes
