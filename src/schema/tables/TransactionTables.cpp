// Transactions with their item and service lines, pre-transactions (quotes,
// orders, service orders), fiscal notes and their models, series and layout,
// RPS records, stock adjustments, stock of other parties and production.
#include "schema/tables/Catalog.h"
#include "schema/tables/TableBuilders.h"

namespace tarvelune::schema::tables {

using namespace decl;

namespace {

// The tax columns shared by the service lines of transactions and pre-transactions.
QList<Col> serviceTaxes()
{
    // Sixteen columns in a fixed order: six percentages (ISS, PIS, CSSL, INSS, Cofins, IRRF), four
    // retention flags and six values. None carries a step number, so each one joins with the table
    // that uses it: TransacaoServico at step 4 and PreviaTransacaoServico at step 13. Each call
    // builds a fresh list, but editing this list changes both tables at once. A column meant to
    // arrive later needs its own step number here, as ValorINSS has in TransacaoServico.
    return {D("PercentualISS"), D("PercentualPIS"), D("PercentualCSSL"), D("PercentualINSS"), D("PercentualCofins"),
            D("PercentualIRRF"), Y("RetencaoISS"), Y("RetencaoINSS"), Y("RetencaoPIS"), Y("RetencaoIRRF"),
            D("ValorISSRetido"), D("ValorISSPagar"), D("ValorPIS"), D("ValorCofins"), D("ValorCSSL"), D("ValorIRRF")};
}

// The tax columns shared by the item lines of transactions and pre-transactions.
QList<Col> itemTaxes()
{
    // Eight item columns: unit price and quantity first, then the ICMS and IPI rates, values and
    // bases. None carries a step number, so they join with TransacaoProduto at step 2 and
    // PreviaTransacaoProduto at step 13. Both tables place them right after their three key
    // columns. IDX_TransacaoProduto_Quantidade indexes the Quantidade built here, so renaming that
    // column means changing the index's column list too. Service lines keep unit price and
    // quantity outside serviceTaxes instead.
    return {D("ValorUnitario"), D("Quantidade"), D("ValorAliquotaICMS"), D("ValorICMS"), D("ValorAliquotaIPI"),
            D("ValorIPI"), D("ValorBaseCalculoICMS"), D("ValorBaseCalculoIPI")};
}

// Five columns that close both item tables. The original item value and the two discount
// percentages come at step 45, and the ICMS substitution base and value at step 66. Step 66 is
// also where both header tables gain TotalBaseCalculoICMSSubst and TotalICMSSubst. Because each
// column names its own step, TransacaoProduto (created at 2) and PreviaTransacaoProduto (created
// at 13) both receive these columns at the same steps.
QList<Col> discountsAndSubstitution()
{
    // Only the two discount percentages carry fill(0), in the way that Pedido's SituacaoID carries
    // fill(7) and Producao's TipoProducaoID carries fill(1). The item value and substitution
    // columns carry no fill.
    return {D("ValorItemOriginal", 45), D("PercentualDescontoCliente", 45).fill(0),
            D("PercentualDescontoConcedido", 45).fill(0), D("ValorBaseCalculoICMSSubst", 66),
            D("ValorICMSSubst", 66)};
}

} // namespace

// Returns the table definitions for transactions, pre-transactions, notes, stock and production.
// Each call to table gives the table name, the step it is created at, its key column name and its
// columns, then an optional index or key argument. TipoNotaCampoNota and CoordenadaNota pass an
// empty key name. Columns added after a table's own step follow in rising step order; Transacao,
// created at 2, ends with Unificadora and Unificada at 68. Each index entry ends with its own
// step, here 15 or 68.
QList<TableDef> transactionTables()
{
    // Declares a two-column code table whose key is the name plus "ID" and whose Descricao
    // receives a per-table width. TransactionRows fills these same tables through its codes
    // helper, using the same two column names. A rename on either side therefore has to be made on
    // both.
    auto code = [](const QString& name, int step, int width) {
        // Example: code("TipoNota", 29, 150) declares TipoNota at step 29 with key column
        // TipoNotaID and Descricao passed width 150. TransactionRows also gives its three fixed
        // rows at step 29.
        return table(name, step, name + "ID", {L(name + "ID"), T("Descricao", width)});
    };

    // A table may reference one declared later in this list. Transacao's ProducaoID refers to
    // Producao, near the end, and AcertoEstoque refers to Requisicao, which follows it. Transacao
    // refers to Pessoa three times: through PessoaID, TransportadorID and VendedorID.
    // AcertoEstoque alone passes a second string, FK_MotivoAcertoID, to ref. PreviaTransacao's
    // SensoID alone passes 22 to ref, although the column itself arrives with the table at 13.
    // SaldoProduto's index spans ProdutoID then MesFechamento.
    return {
        code("TipoTransacao", 2, 50),
        code("TipoPreviaTransacao", 19, 50),
        code("TipoProducao", 19, 50),
        code("TipoNota", 29, 150),
        code("ModeloNF", 61, 100),

        table("Transacao", 2, "TransacaoID",
              {L("TransacaoID"), L("TipoTransacaoID").ref("TipoTransacao"), L("SituacaoID").ref("Situacao"),
               L("SensoID").ref("Senso"), Dt("Data"), L("NaturezaID").ref("Natureza"),
               L("CondicaoPagamentoID").ref("CondicaoPagamento"), L("TipoLancamentoID").ref("TipoLancamento"),
               L("PessoaID").ref("Pessoa"), T("Logradouro", 100), T("Numero", 20), T("Complemento", 30), T("Cep", 8),
               L("BairroID").ref("Bairro"), T("Telefone1", 50), T("PontoDeReferencia", 150),
               L("TransportadorID").ref("Pessoa"), L("VendedorID").ref("Pessoa"), D("ValorBaseCalculoICMS"),
               D("ValorTotalProdutos"), D("ValorTotalICMS"), D("ValorTotalIPI"), D("ValorFrete"),
               D("ValorTotalTransacao"), M("OutrasInformacoes"), Y("FretePagoPessoa"), Y("ConsumidorFinal"),
               Y("NotaFiscalTerceiro"), T("NumeroNotaFiscalTerceiro", 30), T("NumeroPedido", 30),
               T("Quantidade", 20), T("Especie", 20), T("Marca", 20), T("NumeroVolume", 20), T("PesoBruto", 20),
               T("PesoLiquido", 20), Dt("DataInclusao"), L("UsuarioInclusao"), Dt("DataAlteracao"),
               L("UsuarioAlteracao"), Dt("DataExclusao"), L("UsuarioExclusao"), D("ValorTotalServicos", 5),
               D("ValorTotalISSRetido", 5), D("ValorTotalISSDevido", 5), D("ValorTotalPISRetido", 5),
               D("ValorTotalIRRFRetido", 5), D("ValorTotalINSSRetido", 5), Y("FrenteCaixa", 8),
               L("ProducaoID", 18).ref("Producao"), unidade(), T("PlacaVeiculo", 10, 34), T("UFPlacaVeiculo", 2, 34),
               centroCusto(), D("ValorSeguro", 52), D("ValorOutrasDespesas", 52), L("GrupoTabelaPrecoID", 60),
               Y("NotaFiscalManual", 60), T("NumeroNotaManual", 10, 66), L("ModeloNFID", 66).ref("ModeloNF"),
               D("TotalBaseCalculoICMSSubst", 66), D("TotalICMSSubst", 66), L("SerieNFID", 66),
               D("PercentualComissaoVenda", 67), Y("Unificadora", 68), L("Unificada", 68)},
              indexed({{"IDX_Transacao_Data", {"Data"}, false, 15},
                           {"IDX_Transacao_SensoID", {"SensoID"}, false, 15},
                           // Deleting a sale frees the sales it unified.
                           {"IDX_Transacao_Unificada", {"Unificada"}, false, 68}})),
        table("TransacaoProduto", 2, "TransacaoProdutoID",
              cols({{L("TransacaoProdutoID"), L("TransacaoID").ref("Transacao"), L("ProdutoID").ref("Produto")},
                    itemTaxes(),
                    {Dt("DataFechamento"), L("MoedaID", 18).ref("Moeda"), D("ValorCotacao", 18), Dt("DataCotacao", 18),
                     D("ValorUnitarioEmMoeda", 18), unidade(), centroCusto()},
                    discountsAndSubstitution()}),
              indexed({{"IDX_TransacaoProduto_Quantidade", {"Quantidade"}, false, 15},
                       {"IDX_TransacaoProduto_ProdutoID", {"ProdutoID"}, false, 68},
                       // A sale's lines are read, rewritten and deleted by its key.
                       {"IDX_TransacaoProduto_TransacaoID", {"TransacaoID"}, false, 68}})),
        table("TransacaoServico", 4, "TransacaoServicoID",
              cols({{L("TransacaoServicoID"), L("TransacaoID").ref("Transacao"), L("ServicoID").ref("Servico"),
                     D("ValorUnitario"), D("Quantidade")},
                    serviceTaxes(),
                    {Dt("DataFechamento"), D("ValorINSS", 5), unidade(), centroCusto(),
                     T("ComplementoServico", 50, 61)}}),
              indexed({{"IDX_TransacaoServico_TransacaoID", {"TransacaoID"}, false, 68}})),

        table("Pedido", 13, "PedidoID",
              {L("PedidoID"), unidade(), centroCusto(), L("SituacaoID", 48).ref("Situacao").fill(7)}),
        table("Orcamento", 13, "OrcamentoID", {L("OrcamentoID"), Dt("DataValidade"), unidade(), centroCusto()}),
        table("OrdemServico", 13, "OrdemServicoID",
              {L("OrdemServicoID"), L("TecnicoID", 17).ref("PessoaFuncionario"), Dt("DataRecepcao", 17),
               L("TipoObjetoID", 17).ref("TipoObjeto"), L("MarcaID", 17).ref("Marca"), T("MarcadorAtual", 40, 17),
               T("Identificacao", 40, 17), L("ClienteID", 17).ref("PessoaCliente"),
               L("EnderecoClienteID", 17).ref("PessoaEndereco"), M("Defeitos", 17), M("Parecerer", 17),
               Dt("DataChamado", 20), T("HoraChamado", 4, 20), Dt("DataAgendamento", 20), T("HoraAgendamento", 4, 20),
               Dt("DataAnalise", 20), T("HoraAnalise", 4, 20), Dt("DataConclusao", 20), T("HoraConclusao", 4, 20),
               unidade(), centroCusto()}),
        table("PreviaTransacao", 13, "PreviaTransacaoID",
              {L("PreviaTransacaoID"), L("OrcamentoID").ref("Orcamento"), L("PedidoID").ref("Pedido"),
               L("OrdemServicoID").ref("OrdemServico"), L("SensoID").ref("Senso", {}, 22), Dt("DataInclusao"),
               L("ClienteID").ref("Pessoa"), L("EnderecoClienteID").ref("PessoaEndereco"),
               L("VendedorID").ref("Pessoa"), L("TipoLancamentoID").ref("TipoLancamento"),
               L("CondicaoPagamentoID").ref("CondicaoPagamento"), M("Descricao"), D("ValorTotalProdutos", 14),
               D("ValorTotalIPI", 14), D("ValorTotalICMS", 14), D("ValorBaseCalculoICMS", 14),
               D("ValorTotalServicos", 14), D("ValorTotalISSRetido", 14), D("ValorTotalISSDevido", 14),
               D("ValorTotalPisRetido", 14), D("ValorTotalIRRFRetido", 14), D("ValorTotalINSSRetido", 14),
               D("ValorTotalPreviaTransacao", 14), T("CondicaoPagamento", 50, 18),
               L("TipoPreviaTransacaoID", 19).ref("TipoPreviaTransacao"), T("PrazoEntrega", 255, 25), unidade(),
               centroCusto(), L("PlanoContaID", 55).ref("PlanoConta"), D("TotalBaseCalculoICMSSubst", 66),
               D("TotalICMSSubst", 66)}),
        table("PreviaTransacaoProduto", 13, "PreviaTransacaoProdutoID",
              cols({{L("PreviaTransacaoProdutoID"), L("PreviaTransacaoID").ref("PreviaTransacao"),
                     L("ProdutoID").ref("Produto")},
                    itemTaxes(),
                    {unidade(), centroCusto()},
                    discountsAndSubstitution()})),
        table("PreviaTransacaoServico", 13, "PreviaTransacaoServicoID",
              cols({{L("PreviaTransacaoServicoID"), L("PreviaTransacaoID").ref("PreviaTransacao"),
                     L("ServicoID").ref("Servico")},
                    serviceTaxes(),
                    {D("ValorINSS"), D("ValorUnitario", 14), D("Quantidade", 14), unidade(), centroCusto()}})),
        table("PreviaTransacaoParcela", 13, "PreviaTransacaoParcelaID",
              {L("PreviaTransacaoParcelaID"), L("PreviaTransacaoID").ref("PreviaTransacao"), D("ValorParcela"),
               Dt("DataVencimento"), unidade(), centroCusto()},
              keyNamed("PedidoID")),
        table("EstoqueReservado", 48, "EstoqueReservadoID",
              {L("EstoqueReservadoID"), L("PedidoID").ref("Pedido"), L("ProdutoID").ref("Produto"), D("Quantidade"),
               L("UnidadeOperacionalID"), L("CentroCustoID").ref("CentroCusto")},
              indexed({{"IDX_EstoqueReservado_ProdutoID", {"ProdutoID"}, false, 68}})),

        table("NotaFiscal", 2, "NotaFiscalID",
              {L("NotaFiscalID"), L("TransacaoID").ref("Transacao"), T("NumeroNota", 30), Dt("DataEmissao"),
               Dt("DataEntradaSaida", 25), unidade(), T("HoraEntradaSaida", 5, 34), Y("NotafiscalEletronica", 61),
               Y("Cancelado", 61), L("MotivoID", 61), Y("NFEGerado", 66)},
              // The reports find a transaction's first note among all of them.
              indexed({{"IDX_NotaFiscal_TransacaoID", {"TransacaoID"}, false, 68}})),
        table("SerieNF", 66, "SerieNFID", {L("SerieNFID"), L("ModeloNFID"), L("Serie"), T("Descricao", 20)}),
        table("ModeloNotaUnidadeOperacional", 61, "ModeloNotaUnidadeOperacionalID",
              {L("ModeloNotaUnidadeOperacionalID"), L("UnidadeOperacionalID").nn(), L("TipoNotaID"), L("ModeloNFID"),
               L("NumeroMaximoItens"), Y("NotaFiscalEletronica")}),
        table("CampoNota", 29, "CampoNotaID", {L("CampoNotaID"), T("NomeCampo", 150)}),
        table("TipoNotaCampoNota", 29, "", {L("TipoNotaID").ref("TipoNota"), L("CampoNotaID").ref("CampoNota")}),
        table("CoordenadaNota", 29, "",
              {L("CampoNotaID").ref("CampoNota"), L("UnidadeOperacionalID"), L("TipoNotaID").ref("TipoNota"),
               L("Ordem"), L("Linha"), L("Coluna"), L("TamanhoFonte"), Y("Negrito"), Y("Imprimir"),
               T("NomeFonte", 100), T("ConteudoImpresso", 200)}),
        table("CoordenadaPedido", 65, "CoordenadaPedidoID",
              {L("CoordenadaPedidoID"), L("GrupoPedido"), L("Ordem"), T("DescricaoCampo", 255), L("Linha"),
               L("Coluna"), L("TamanhoFonte"), Y("Negrito"), Y("Imprimir"), T("NomeFonte", 100),
               T("ConteudoImpresso", 200)}),
        table("RPS", 61, "RPSID",
              {L("RPSID"), L("NumeroRPS"), L("TransacaoID"), L("TipoRPS"), T("Descricao", 30), T("NumeroNota", 30),
               L("UnidadeOperacionalID")},
              indexed({{"IDX_RPS_TransacaoID", {"TransacaoID"}, false, 68}})),

        table("MotivoAcerto", 2, "MotivoAcertoID", {L("MotivoAcertoID"), T("Descricao", 50), unidade()}),
        table("AcertoEstoque", 2, "AcertoEstoqueID",
              {L("AcertoEstoqueID"), L("MotivoAcertoID").ref("MotivoAcerto", "FK_MotivoAcertoID"),
               L("ProdutoID").ref("Produto"), D("Quantidade"), Dt("DataAcerto"), L("UsuarioAcerto"),
               Dt("DataFechamento"), unidade(), L("RequisicaoID", 30).ref("Requisicao"), centroCusto()},
              indexed({{"IDX_AcertoEstoque_Quantidade", {"Quantidade"}, false, 15},
                           {"IDX_AcertoEstoque_DataAcerto", {"DataAcerto"}, false, 15},
                           {"IDX_AcertoEstoque_ProdutoID", {"ProdutoID"}, false, 68}})),
        table("AcertoEstoqueTerceiro", 19, "AcertoEstoqueTerceiroID",
              {L("AcertoEstoqueTerceiroID"), L("MotivoAcertoID").ref("MotivoAcerto"), L("PessoaID").ref("Pessoa"),
               L("ProdutoID").ref("Produto"), D("Quantidade"), Dt("DataAcerto"), L("UsuarioAcerto"),
               Dt("DataFechamento"), unidade(), centroCusto()}),
        table("EstoqueTerceiro", 19, "EstoqueTerceiroID",
              {L("EstoqueTerceiroID"), L("TransacaoID").ref("Transacao"), L("ProdutoID").ref("Produto"),
               D("Quantidade"), Dt("DataFechamento"), unidade(), centroCusto()},
              indexed({{"IDX_EstoqueTerceiro_TransacaoID", {"TransacaoID"}, false, 68}})),
        // Written by the monthly closing of the sibling edition; this system only reads it.
        table("SaldoProduto", 1, "SaldoProdutoID",
              {L("SaldoProdutoID"), L("ProdutoID"), Dt("MesFechamento"), D("Saldo"),
               D("Produzidos").retyped(22, ColumnKind::Long), D("Gastos").retyped(22, ColumnKind::Long),
               unidade(), D("Acertados", 33), centroCusto()},
              indexed({{"IDX_SaldoProduto_ProdutoID", {"ProdutoID", "MesFechamento"}, false, 68}})),
        table("SaldoProdutoTerceiro", 19, "SaldoProdutoTerceiroID",
              {L("SaldoProdutoTerceiroID"), Dt("MesFechamento"), L("PessoaID").ref("PessoaCliente"),
               L("ProdutoID").ref("Produto"), D("Comprados"), D("Vendidos"), D("Produzidos"), D("Gastos"),
               D("Saldo"), unidade(), D("Acertados", 33), centroCusto()}),
        table("Requisicao", 30, "RequisicaoID",
              {unidade(0), L("RequisicaoID"), Dtm("DataEvento"), L("FuncionarioID").ref("PessoaFuncionario"),
               M("Observacao"), centroCusto()}),

        table("Producao", 1, "ProducaoID",
              {L("ProducaoID"), L("ProdutoID"), D("Quantidade"), Dt("DataProducao"), L("Terceirizada"),
               L("FornecedorID"), D("MaiorLote"), T("NumeroNota", 30).removed(2), D("ValorTotalCobrado").removed(2),
               Dt("DataFechamento", 2), Dt("DataInicioPrevista", 18), Dt("DataTerminoPrevista", 18),
               L("TipoProducaoID", 19).ref("TipoProducao").fill(1), unidade(), centroCusto(), L("Lote", 63),
               T("OrdemServico", 10, 66)},
              indexed({{"IDX_Producao_Quantidade", {"Quantidade"}, false, 15},
                           {"IDX_Producao_DataProducao", {"DataProducao"}, false, 15}})),
        table("ProducaoProduto", 1, "ProducaoProdutoID",
              {L("ProducaoProdutoID"), L("ProducaoID"), L("ProdutoID"), D("Quantidade"), Dt("DataFechamento", 2),
               D("QuantidadeEnviada", 18), unidade(), centroCusto()},
              indexed({{"IDX_ProducaoProduto_Quantidade", {"Quantidade"}, false, 15},
                       {"IDX_ProducaoProduto_ProdutoID", {"ProdutoID"}, false, 68}})),
        table("ProducaoProdutoProduzido", 18, "ProducaoProdutoProduzidoID",
              {L("ProducaoProdutoProduzidoID"), L("ProducaoID").ref("Producao"), L("ProdutoID").ref("Produto"),
               D("Quantidade"), Dt("DataFechamento"), unidade(), centroCusto()},
              indexed({{"IDX_ProducaoProdutoProduzido_ProdutoID", {"ProdutoID"}, false, 68}})),
    };
}

} // namespace tarvelune::schema::tables
