/*
 * Writes demo sales orders straight into the order tables. Each entry of a fixed list becomes one
 * Pedido, with its PreviaTransacao header and its item, service and installment rows. All values
 * are computed here. Each item line is priced from its text price; IPI at the item's rate and ICMS
 * at 18% are taken on the line subtotal. Services are charged at 150 an hour. Every insert goes
 * through one InsercaoDemo, so after the first failure nothing more is written, and that failure
 * is returned.
 */
#include "shell/demo/PedidosDemo.h"

#include "shell/demo/InsercaoDemo.h"

#include "common/money/Dinheiro.h"
#include "common/sql/NullValues.h"
#include "platform/db/Database.h"
#include "schema/create/NewDatabase.h"
#include "schema/model/Ddl.h"

namespace tarvelune {

namespace {

using schema::ApplyResult;

// One demo order. Its item indexes point into the caller's item list.
struct PedidoDemo {
    int tipo;                         // TipoPreviaTransacaoID
    int situacao;                     // 7 in progress, 8 approved, 9 refused
    bool aPrazo;
    QList<std::pair<int, int>> itens; // item index, quantity
    int horasServico;
    int diasAtras;
    const char* descricao;
};

} // namespace

ApplyResult preencherPedidosDemo(Database& db, qint64 unidade, const QDate& hoje, const QList<qint64>& clientes,
                                 const QList<ItemPedidoDemo>& itens, qint64 servico, qint64 condicaoPrazo,
                                 qint64 condicaoVista, qint64 vendedor)
{
    InsercaoDemo l(db);
    // Four orders. Their item indexes go up to 2, so the caller must pass at least three items.
    const PedidoDemo pedidos[] = {
        {1, 7, true, {{0, 2}, {2, 3}}, 0, 2, "Entregar no período da manhã."},
        {1, 8, false, {{1, 1}}, 0, 4, "Cliente retira na loja."},
        {1, 9, true, {{2, 10}}, 0, 6, "Reprovado pelo crédito."},
        {3, 8, true, {{0, 4}}, 2, 1, "Montagem no local após a entrega."},
    };
    const Quantidade icms = Quantidade::inteiro(18);
    int vez = 0;
    for (const PedidoDemo& p : pedidos) {
        // Clients are taken in turn and wrap round. With two clients, the orders go to the first,
        // second, first and second client.
        const qint64 cliente = clientes.at(vez++ % clientes.size());
        // The client's commercial address is written as EnderecoClienteID. After a failure this
        // read gives an empty QVariant.
        const QVariant endereco = l.ler(SqlStatement(
            "SELECT PessoaEnderecoID FROM PessoaEndereco WHERE PessoaID = ? AND TipoEnderecoID = 2", {cliente}));
        const QDate data = hoje.addDays(-p.diasAtras);
        const qint64 condicao = p.aPrazo ? condicaoPrazo : condicaoVista;
        Dinheiro produtos, ipi, valorIcms, servicos;
        struct Linha {
            qint64 produto;
            Quantidade preco, quantidade;
            Dinheiro subtotal, ipi, icms;
            int aliquotaIpi;
        };
        QList<Linha> linhas;
        for (const auto& [indice, quantidade] : p.itens) {
            const ItemPedidoDemo& item = itens.at(indice);
            // The price text must parse with two decimals. For example, "389,90" with quantity 2
            // gives a subtotal of 779,80, and an IPI rate of 10 adds 77,98.
            Linha linha{item.produto, *Quantidade::ler(QString::fromLatin1(item.preco), 2), Quantidade::inteiro(quantidade),
                        {}, {}, {}, item.ipi};
            linha.subtotal = linha.quantidade.vezes(linha.preco);
            linha.ipi = linha.subtotal.percentual(Quantidade::inteiro(item.ipi));
            linha.icms = linha.subtotal.percentual(icms);
            produtos += linha.subtotal;
            ipi += linha.ipi;
            valorIcms += linha.icms;
            linhas << linha;
        }
        const Quantidade precoHora = Quantidade::inteiro(150);
        // Services are hours times 150, so the fourth order's 2 hours give 300.
        if (p.horasServico > 0)
            servicos = Quantidade::inteiro(p.horasServico).vezes(precoHora);
        // The total adds IPI and services to the products. ICMS is only recorded, with the
        // products value as its base.
        const Dinheiro total = produtos + ipi + servicos;

        // The new order's key is the PedidoID written into the PreviaTransacao row below.
        const qint64 pedido = l.inserir("Pedido", {"UnidadeOperacionalID", "CentroCustoID", "SituacaoID"},
                                        {unidade, 1, p.situacao});
        // TipoLancamentoID is 1 for an order on credit and 5 for a cash order, matching the
        // payment condition chosen above.
        const qint64 previa = l.inserir(
            "PreviaTransacao",
            {"PedidoID", "SensoID", "DataInclusao", "ClienteID", "EnderecoClienteID", "VendedorID", "TipoLancamentoID",
             "CondicaoPagamentoID", "CondicaoPagamento", "Descricao", "ValorTotalProdutos", "ValorTotalIPI",
             "ValorTotalICMS", "ValorBaseCalculoICMS", "ValorTotalServicos", "ValorTotalPreviaTransacao",
             "TipoPreviaTransacaoID", "PrazoEntrega", "UnidadeOperacionalID", "CentroCustoID"},
            {pedido, 2, data, cliente, endereco, vendedor, p.aPrazo ? 1 : 5, condicao,
             p.aPrazo ? "30/60/90 dias" : "À vista", QString::fromUtf8(p.descricao), produtos.paraVariant(),
             ipi.paraVariant(), valorIcms.paraVariant(), produtos.paraVariant(), servicos.paraVariant(),
             total.paraVariant(), p.tipo, "10 dias", unidade, 1});
        // Each item line records ICMS at 18 and uses its subtotal as both the ICMS base and the
        // IPI base. Its original value is the unit price.
        for (const Linha& linha : linhas)
            l.inserir("PreviaTransacaoProduto",
                      {"PreviaTransacaoID", "ProdutoID", "ValorUnitario", "Quantidade", "ValorAliquotaICMS", "ValorICMS",
                       "ValorAliquotaIPI", "ValorIPI", "ValorBaseCalculoICMS", "ValorBaseCalculoIPI",
                       "ValorItemOriginal", "PercentualDescontoCliente", "PercentualDescontoConcedido",
                       "ValorBaseCalculoICMSSubst", "ValorICMSSubst", "UnidadeOperacionalID", "CentroCustoID"},
                      {previa, linha.produto, linha.preco.paraVariant(), linha.quantidade.paraVariant(), 18,
                       linha.icms.paraVariant(), linha.aliquotaIpi, linha.ipi.paraVariant(), linha.subtotal.paraVariant(),
                       linha.subtotal.paraVariant(), linha.preco.paraVariant(), 0, 0, 0, 0, unidade, 1});
        // The service line withholds nothing; only ISS at 5% is computed. For example, 300 of
        // services gives a ValorISSPagar of 15.
        if (p.horasServico > 0)
            l.inserir("PreviaTransacaoServico",
                      {"PreviaTransacaoID", "ServicoID", "ValorUnitario", "Quantidade", "PercentualISS", "PercentualPIS",
                       "PercentualCSSL", "PercentualINSS", "PercentualCofins", "PercentualIRRF", "RetencaoISS",
                       "RetencaoINSS", "RetencaoPIS", "RetencaoIRRF", "ValorISSRetido", "ValorISSPagar", "ValorPIS",
                       "ValorCofins", "ValorCSSL", "ValorIRRF", "ValorINSS", "UnidadeOperacionalID", "CentroCustoID"},
                      {previa, servico, precoHora.paraVariant(), p.horasServico, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                       servicos.percentual(Quantidade::inteiro(5)).paraVariant(), 0, 0, 0, 0, 0, unidade, 1});
        // A credit order gets three installments from dividir on the total, due 30, 60 and 90 days
        // after the order date. A cash order gets one installment due on the order date.
        const int parcelas = p.aPrazo ? 3 : 1;
        const QList<Dinheiro> valores = total.dividir(parcelas);
        for (int i = 0; i < parcelas; ++i)
            l.inserir("PreviaTransacaoParcela",
                      {"PreviaTransacaoID", "ValorParcela", "DataVencimento", "UnidadeOperacionalID", "CentroCustoID"},
                      {previa, valores.at(i).paraVariant(), data.addDays(p.aPrazo ? 30 * (i + 1) : 0), unidade, 1});
    }
    return l.resultado();
}

} // namespace tarvelune
