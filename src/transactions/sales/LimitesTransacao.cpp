/*
 * Checks the values of a transaction against their limits before it is saved. Each check returns a
 * Resultado naming the field and its label, and the first refusal stops the rest. Item and service
 * lines are checked first, every line for a new transaction but only the unsaved lines otherwise,
 * then the header's freight, insurance and other expenses. Totals and installment values have
 * their own pass in verificarLimitesTotais.
 */
#include "transactions/sales/LimitesTransacao.h"

#include "common/domain/LimitesValor.h"

#include <functional>

namespace tarvelune::transacoes {

namespace {

using Verificacao = std::function<Resultado()>;

// The checks are lambdas, run in list order, so none after the first refusal is evaluated.
Resultado primeiraRecusa(std::initializer_list<Verificacao> verificacoes)
{
    for (const Verificacao& v : verificacoes)
        if (Resultado r = v(); !r.ok())
            return r;
    return Resultado::sucesso();
}

QString s(const char* texto)
{
    // The labels are read as UTF-8 so their accented letters stay intact.
    return QString::fromUtf8(texto);
}

Resultado verificarItem(const LinhaItem& l)
{
    return primeiraRecusa({
        [&] { return quantidadeValida(s("txtQuantidade"), s("Quantidade"), l.quantidade); },
        [&] { return quantidadeValida(s("txtValorProduto"), s("Valor Unitário (R$)"), l.valorUnitario); },
        [&] {
            // A discount above 100, such as 150, goes to percentualValido. One of 100 or less goes
            // through the general quantity limit.
            if (Quantidade::inteiro(100) < l.percentualDescontoConcedido)
                return percentualValido(s("txtPercentualDesconto"), s("Desconto (%)"), l.percentualDescontoConcedido);
            return quantidadeNoLimite(s("txtPercentualDesconto"), s("Desconto (%)"), l.percentualDescontoConcedido);
        },
        [&] { return quantidadeNoLimite(s("txtPercentualDesconto"), s("Desconto (%)"), l.percentualDescontoCliente); },
        [&] { return quantidadeValida(s("txtBaseIPI"), s("Percentual do IPI (%)"), l.tributacao.aliquotaIPI); },
        [&] { return quantidadeValida(s("txtBaseICMS"), s("Percentual do ICMS (%)"), l.tributacao.aliquotaICMS); },
        [&] { return valorValido(s("panValorOriginalProduto"), s("Valor do Produto (R$)"), l.valorItemOriginal); },
        [&] { return valorNoLimite(s("txtIPI"), s("Valor do IPI (R$)"), l.ipiDigitado.value_or(Dinheiro())); },
        [&] {
            return quantidadeNoLimite(s("txtICMS"), s("Valor do ICMS (R$)"),
                                      l.icmsDigitado.value_or(Quantidade::de(0, 2)));
        },
        [&] {
            // The currency fields are checked only when the line has a foreign-currency price.
            return l.moeda ? quantidadeValida(s("txtCotacao"), s("Cotação"), l.moeda->cotacao) : Resultado::sucesso();
        },
        [&] {
            return l.moeda ? valorValido(s("txtValorMoeda"), s("Valor Unitário"), l.moeda->valorUnitario)
                           : Resultado::sucesso();
        },
        [&] { return valorNoLimite(s("txtQuantidade"), s("Sub-Total"), l.subtotal()); },
    });
}

Resultado verificarServico(const LinhaServico& l)
{
    return primeiraRecusa({
        [&] { return quantidadeValida(s("txtQuantidadeServico"), s("Quantidade"), l.quantidade); },
        [&] { return quantidadeValida(s("txtValorServico"), s("Valor Unitário"), l.valorUnitario); },
        [&] { return quantidadeValida(s("txtPercentualISS"), s("Percentual do ISS"), l.tributacao.iss); },
        [&] { return valorNoLimite(s("txtQuantidadeServico"), s("Sub-Total"), l.subtotal()); },
    });
}

} // namespace

Resultado verificarLimitesLinhas(const Transacao& t)
{
    // A new transaction (id 0) has every line checked. A saved one has only the lines not marked
    // as read from storage.
    const bool nova = t.cabecalho.id == 0;
    for (const LinhaItem& l : t.itens)
        if (nova || !l.guardada)
            if (Resultado r = verificarItem(l); !r.ok())
                return r;
    for (const LinhaServico& l : t.servicos)
        if (nova || !l.guardada)
            if (Resultado r = verificarServico(l); !r.ok())
                return r;
    // The header's values are checked every time, after all the lines have passed.
    const CabecalhoTransacao& c = t.cabecalho;
    return primeiraRecusa({
        [&] { return valorValido(s("txtFrete"), s("Total do Frete"), c.valorFrete); },
        [&] { return valorValido(s("txtSeguro"), s("Valor do Seguro"), c.valorSeguro); },
        [&] { return valorValido(s("txtOutrasDespesas"), s("Outras Despesas"), c.valorOutrasDespesas); },
    });
}

Resultado verificarLimitesTotais(const Transacao& t)
{
    const TotaisCabecalho& totais = t.cabecalho.totais;
    if (Resultado r = primeiraRecusa({
            [&] { return valorNoLimite(s("panTotalItens"), s("Total dos Ítens"), totais.produtos); },
            [&] { return valorNoLimite(s("panTotalServicos"), s("Total dos Serviços"), totais.servicos); },
            [&] { return valorNoLimite(s("panTotalTransacao"), s("Valor Total da Transação"), totais.transacao); },
        });
        !r.ok())
        return r;
    // Each installment's value is checked in turn, and the first one over the limit refuses.
    for (const Parcela& p : t.parcelas)
        if (Resultado r = valorNoLimite(s("txtValorOriginal"), s("Valor à Pagar"), p.valor); !r.ok())
            return r;
    return Resultado::sucesso();
}

} // namespace tarvelune::transacoes
