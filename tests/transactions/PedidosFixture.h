/*
 * Writes one order into the tables the ordering program uses: a Pedido row, its PreviaTransacao
 * header, two item lines, one service line and an installment, all for unit 7 and cost centre 1.
 * PedidoTeste holds the values a test may vary, and criarPedido derives the row ids from the order
 * number. The && chain stops at the first failed statement and returns false. The world of
 * prepararJanelaVenda (client 50, salesman 60, condition 10, items 1 and 2, service 1) must
 * already be in place.
 */
#pragma once
// Orders as the ordering program writes them, on top of the transaction
// window's world: order 12 of client 50 (commercial address Rua das Flores)
// for item 1 at 10,00 x 3 with IPI 10 % and item 2 at 2,50 x 2, and one hour
// of service 1 at 100,00; condition 10 (three installments); total 138,00.
#include "JanelaVendaFixture.h"

namespace tarvelune::test {

// The defaults give the order described above; a test changes a field to get another order, such
// as another number or status.
struct PedidoTeste {
    qint64 numero = 12;
    int tipo = 1;          // TipoPreviaTransacaoID
    int situacao = 8;      // approved
    qint64 cliente = 50;
    qint64 condicao = 10;
    // Inclusion date of the preview; the installment falls due 30 days later.
    QDate data = QDate(2024, 3, 8);
};

inline bool criarPedido(const PedidoTeste& p)
{
    const qint64 previa = p.numero * 10;
    // The header amounts agree with the lines: products 3 × 10 + 2 × 2,50 = 35, IPI 3 (10 % of
    // 30), ICMS 5,40 + 0,90 = 6,30 (18 % of 30 and of 5), services 100, total 35 + 3 + 100 = 138.
    // Item 1's original 12,50 less the 20 % granted is 10,00. The installment of 46 is a third of
    // 138, due 07/04/2024 for the default date.
    return executar("INSERT INTO Pedido (PedidoID, UnidadeOperacionalID, CentroCustoID, SituacaoID) VALUES (?, 7, 1, ?)",
                    {p.numero, p.situacao})
        && executar("INSERT INTO PreviaTransacao (PreviaTransacaoID, PedidoID, SensoID, DataInclusao, ClienteID, "
                    "VendedorID, TipoLancamentoID, CondicaoPagamentoID, CondicaoPagamento, Descricao, "
                    "ValorTotalProdutos, ValorTotalIPI, ValorTotalICMS, ValorTotalServicos, ValorTotalPreviaTransacao, "
                    "TipoPreviaTransacaoID, UnidadeOperacionalID, CentroCustoID) "
                    "VALUES (?, ?, 2, ?, ?, 60, 1, ?, '30/60/90', 'Entregar pela manhã', 35, 3, 6.3, 100, 138, ?, 7, 1)",
                    {previa, p.numero, p.data, p.cliente, p.condicao, p.tipo})
        && executar("INSERT INTO PreviaTransacaoProduto (PreviaTransacaoProdutoID, PreviaTransacaoID, ProdutoID, "
                    "ValorUnitario, Quantidade, ValorAliquotaICMS, ValorICMS, ValorAliquotaIPI, ValorIPI, "
                    "ValorBaseCalculoICMS, ValorBaseCalculoIPI, ValorItemOriginal, PercentualDescontoCliente, "
                    "PercentualDescontoConcedido, ValorBaseCalculoICMSSubst, ValorICMSSubst, UnidadeOperacionalID, "
                    "CentroCustoID) VALUES (?, ?, 1, 10, 3, 18, 5.4, 10, 3, 30, 30, 12.5, 0, 20, 0, 0, 7, 1)",
                    {previa + 1, previa})
        && executar("INSERT INTO PreviaTransacaoProduto (PreviaTransacaoProdutoID, PreviaTransacaoID, ProdutoID, "
                    "ValorUnitario, Quantidade, ValorAliquotaICMS, ValorICMS, ValorAliquotaIPI, ValorIPI, "
                    "ValorBaseCalculoICMS, ValorBaseCalculoIPI, ValorItemOriginal, PercentualDescontoCliente, "
                    "PercentualDescontoConcedido, ValorBaseCalculoICMSSubst, ValorICMSSubst, UnidadeOperacionalID, "
                    "CentroCustoID) VALUES (?, ?, 2, 2.5, 2, 18, 0.9, 0, 0, 5, 5, 2.5, 0, 0, 0, 0, 7, 1)",
                    {previa + 2, previa})
        && executar("INSERT INTO PreviaTransacaoServico (PreviaTransacaoServicoID, PreviaTransacaoID, ServicoID, "
                    "ValorUnitario, Quantidade, PercentualISS, PercentualPIS, PercentualCSSL, PercentualINSS, "
                    "PercentualCofins, PercentualIRRF, RetencaoISS, RetencaoINSS, RetencaoPIS, RetencaoIRRF, "
                    "ValorISSRetido, ValorISSPagar, ValorPIS, ValorCofins, ValorCSSL, ValorIRRF, ValorINSS, "
                    "UnidadeOperacionalID, CentroCustoID) "
                    "VALUES (?, ?, 1, 100, 1, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 7, 1)",
                    {previa + 1, previa})
        && executar("INSERT INTO PreviaTransacaoParcela (PreviaTransacaoParcelaID, PreviaTransacaoID, ValorParcela, "
                    "DataVencimento, UnidadeOperacionalID, CentroCustoID) VALUES (?, ?, 46, ?, 7, 1)",
                    {previa + 1, previa, p.data.addDays(30)});
}

} // namespace tarvelune::test
