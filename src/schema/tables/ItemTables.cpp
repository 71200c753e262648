// Stock items and services with their groups, units, brands, fiscal
// classification, currencies, natures of operation, price tables, sales packs
// and client discounts.
#include "schema/tables/Catalog.h"
#include "schema/tables/TableBuilders.h"

namespace tarvelune::schema::tables {

using namespace decl;

// Builds the item and service tables with three local helpers, then returns them in one list: the
// product registers and Produto with its satellites, the service tables, then price tables, sales
// packs and the three client discount tables. Each table carries the step given as its second
// argument. Each column added after its table carries its own step number, so one declaration
// holds both when a table came and when each later column joined it.
QList<TableDef> itemTables()
{
    // Three tables share one shape and differ only in name and step. For example,
    // discount("DescontoClienteProduto", 44) yields table DescontoClienteProduto at step 44. Its
    // key is DescontoClienteProdutoID, ClienteID refers to PessoaCliente, ProdutoID refers to
    // Produto, and it has one PercentualDesconto column.
    auto discount = [](const QString& name, int step) {
        // The name serves both as the table name and as the stem of the key, so the key column and
        // the key named in the third argument always match.
        return table(name, step, name + "ID",
                     {L(name + "ID"), L("ClienteID").ref("PessoaCliente"), L("ProdutoID").ref("Produto"),
                      D("PercentualDesconto")});
    };
    // Returns the ten tax columns of Servico, six percentages and four retention flags, all with
    // the same step. Servico passes 0 and places them between ValorReais and SubGrupoServicoID in
    // its column list.
    auto percentages = [](int step) {
        return QList<Col>{D("PercentualISS", step), D("PercentualPIS", step), D("PercentualCSSL", step),
                          D("PercentualINSS", step), D("PercentualCofins", step), D("PercentualIRRF", step),
                          Y("RetencaoISS", step), Y("RetencaoINSS", step), Y("RetencaoPIS", step),
                          Y("RetencaoIRRF", step)};
    };
    // Columns of ProdutoFormatacaoPreco, the table keyed by ProdutoID. The key comes first, then
    // the 22 worksheet values appended by the loop, for 23 columns in all.
    QList<Col> worksheet{L("ProdutoID")};
    // The names are plain ASCII literals, so fromLatin1 converts them unchanged. The loop keeps
    // their order, so reordering this list reorders the table's columns. None of them is given a
    // step argument.
    for (const char* name : {"AValorCompra", "AAliquotaIPI", "AIPI", "AAliquotaICMS", "AICMS", "AFrete",
                             "AAliquotaFrete", "AICMSFrete", "AOutrosCustos", "BCustosFixosMensais",
                             "CCustosFixosMensais", "DCustosFixos", "DIPI", "DICMS", "DSimples", "DComissao",
                             "DFrete", "DCustoFinanceiro", "DLucro", "EMarkupDivisor", "EMarkupMultiplicador",
                             "FPrecoCalculado"})
        worksheet.append(D(QString::fromLatin1(name)));

    // In the declarations below, Natureza and Produto get their first indexes at step 15, and
    // Produto's SubGrupoProdutoID index comes at step 68. ProdutoComposicao appears at step 18 but
    // gets its named key only at step 20. ProdutoCompatibilidade passes an empty key name.
    // ProdutoSerie's Observacao is added at step 65 with width 255 and retyped at step 67 to text
    // of width 100. PacoteVendaItem's Quantidade is retyped to ColumnKind::Long at step 64.
    return {
        table("GrupoProduto", 1, "GrupoProdutoID", {L("GrupoProdutoID"), T("Descricao", 50), unidade()}),
        table("SubGrupoProduto", 14, "SubGrupoProdutoID",
              {L("SubGrupoProdutoID"), L("GrupoProdutoID").ref("GrupoProduto"), T("Descricao", 100), unidade()}),
        table("Marca", 1, "MarcaID", {L("MarcaID"), T("Descricao", 50), unidade()}),
        table("UnidadeMedida", 1, "UnidadeMedidaID",
              {L("UnidadeMedidaID"), T("Descricao", 50), T("Simbologia", 10), unidade()}),
        table("Especie", 61, "EspecieID", {L("EspecieID"), T("Descricao", 50)}),
        table("ClassificacaoFiscal", 1, "ClassificacaoFiscalID",
              {L("ClassificacaoFiscalID"), T("Codigo", 20), T("Descricao", 100), unidade()}),
        table("Moeda", 1, "MoedaID",
              {L("MoedaID"), T("Descricao", 50), T("Observacao", 100, 18), T("Simbolo", 10, 18), unidade()}),
        table("IndiceMonetario", 1, "IndiceMonetarioID",
              {L("IndiceMonetarioID"), L("MoedaID"), Dt("Data"), D("ValorEmMoedaCorrente"), unidade()}),
        table("Natureza", 1, "NaturezaID",
              {L("NaturezaID"), T("Descricao", 100), T("Abreviacao", 30), T("Codigo", 10), T("Classificacao", 30),
               L("SensoID"), L("InfluenciaEstoque"), L("PlanoContaID", 2).ref("PlanoConta"), Y("FrenteCaixa", 8),
               Y("ControleEstoqueTerceiro", 18), unidade(), L("TipoNatureza", 60)},
              indexed({{"IDX_Natureza_InfluenciaEstoque", {"InfluenciaEstoque"}, false, 15}})),

        table("Produto", 1, "ProdutoID",
              {L("ProdutoID"), T("Descricao", 100), T("Codigo", 50), T("Abreviacao", 30), L("AquiridoDeTerceiros"),
               D("ValorReais"), L("UnidadeMedidaID"), D("AliquotaIPI"), D("DescontoBaseICMS"), D("DescontoBaseIPI"),
               L("GrupoProdutoID"), L("MarcaID"), L("ClassificacaoFiscalID"), D("QuantidadeMinima"),
               D("QuantidadeMaxima"), Y("MateriaPrima", 2), T("CodigoBarra", 20, 12),
               L("SubGrupoProdutoID", 14).ref("SubGrupoProduto"), D("EmpacotamentoMinimo", 18),
               Y("Importado", 23), Y("Nacional", 23).fill(1), M("DescricaoLonga", 23).fill("."),
               M("Observacao", 23).fill("."), T("LocalArmazenagem", 30, 23), T("SituacaoTributaria", 3, 27).fill("000"),
               unidade(), D("PercentualComissao", 31), Y("ExibirSaida", 35).fill(1), centroCusto(),
               D("ValorRevenda", 59).fill(0), L("EspecieID", 61), D("PesoBruto", 61), D("PesoLiquido", 61),
               D("QuantidadeEmbalagem", 61), L("UltimoNumeroSerie", 63), D("IVASubstituicaoTributaria", 66),
               Y("SepararICMSSubst", 66)},
              indexed({{"IDX_Produto_CodigoBarra", {"CodigoBarra"}, false, 15},
                           {"IDX_Produto_Descricao", {"Descricao"}, false, 15},
                           {"IDX_Produto_SubGrupoProdutoID", {"SubGrupoProdutoID"}, false, 68}})),
        table("ProdutoAliquota", 1, "ProdutoAliquotaID",
              {L("ProdutoAliquotaID"), L("ProdutoID"), L("EstadoID"), D("AliquotaICMS"), unidade()}),
        table("ProdutoMoeda", 1, "ProdutoMoedaID",
              {L("ProdutoMoedaID"), L("ProdutoID"), L("MoedaID"), D("QuantidadeMoeda"), Y("Padrao", 23), unidade()}),
        table("ProdutoComposicao", 18, "ProdutoComposicaoID",
              {L("ProdutoComposicaoID"), L("ProdutoOriginalID").ref("Produto"), L("ProdutoCompostoID").ref("Produto"),
               D("Quantidade"), Y("Perda"), unidade()},
              keyAddedLater("PK_ProdutoComposicaoID", 20)),
        table("ProdutoCompatibilidade", 31, "",
              {unidade(0), L("ProdutoCompatibilidadeID"), L("ProdutoOriginalID").ref("Produto"),
               L("ProdutoCompativelID").ref("Produto")}),
        table("ProdutoSerie", 63, "ProdutoSerieID",
              {L("ProdutoSerieID"), L("ProdutoID"), L("TransacaoID"), L("ProducaoID"), L("PessoaID"),
               T("NumeroSerie", 100), Dt("DataVenda", 65),
               T("Observacao", 255, 65).retyped(67, ColumnKind::Text, 100)},
              // A sale's serial numbers are read and released by its key.
              indexed({{"IDX_ProdutoSerie_TransacaoID", {"TransacaoID"}, false, 68}})),
        table("ProdutoFormatacaoPreco", 61, "ProdutoID", worksheet),
        table("ProdutoWeb", 67, "ProdutoID",
              {L("ProdutoID"), L("UnidadeOperacionalID"), L("FornecedorID"), L("CodigoCategoria"),
               L("TipoApresentacao"), L("TipoDestaque"), Dt("DataInicioOferta"), Dt("DataFinalOferta"),
               D("PrecoOferta"), D("PesoCubico"), T("Modelo", 100), T("CodigoMercadoLivre", 100),
               T("Disponibilidade", 100), T("Garantia", 100), T("FreteGratis", 100), T("NaoEnviar", 100)}),
        table("TipoObjeto", 16, "TipoObjetoID",
              cols({{L("TipoObjetoID"), T("Descricao", 100), L("UnidadeMedidaID").ref("UnidadeMedida"), unidade()},
                    numbered("Campo", 12, ColumnKind::Text, 13, 57, 2)})),

        table("GrupoServico", 4, "GrupoServicoID",
              {L("GrupoServicoID"), T("Descricao", 50), unidade(), T("CodigoPrefeitura", 20, 61),
               D("AliquotaISS", 61)}),
        table("SubGrupoServico", 14, "SubGrupoServicoID",
              {L("SubGrupoServicoID"), L("GrupoServicoID").ref("GrupoServico"), T("Descricao", 100), unidade()}),
        table("Servico", 4, "ServicoID",
              cols({{L("ServicoID"), T("Codigo", 50), T("Descricao", 255), L("GrupoServicoID").ref("GrupoServico"),
                     L("UnidadeMedidaID").ref("UnidadeMedida"), D("ValorReais")},
                    percentages(0),
                    {L("SubGrupoServicoID", 14).ref("SubGrupoServico"), unidade(), D("PercentualComissao", 31),
                     L("NaturezaID", 33).ref("Natureza"), centroCusto()}}),
              keyNamed("GrupoServicoID")),
        table("ServicoAliquota", 19, "ServicoAliquotaID",
              {L("ServicoAliquotaID"), L("ServicoID").ref("Servico"), L("CidadeID").ref("Cidade"), D("AliquotaISS"),
               unidade()}),

        table("GrupoTabelaPreco", 60, "GrupoTabelaPrecoID", {L("GrupoTabelaPrecoID"), T("Descricao", 50)}),
        table("TabelaPreco", 60, "TabelaPrecoID",
              {L("TabelaPrecoID"), L("GrupoTabelaPrecoID").ref("GrupoTabelaPreco"), L("ProdutoID"), L("ServicoID"),
               D("ValorVenda")}),
        table("PacoteVenda", 60, "PacoteVendaID", {L("PacoteVendaID"), T("Descricao", 100)}),
        table("PacoteVendaItem", 60, "PacoteVendaItemID",
              {L("PacoteVendaItemID"), L("PacoteVendaID").ref("PacoteVenda"), L("ProdutoID"),
               D("Quantidade").retyped(64, ColumnKind::Long)}),
        discount("DescontoClienteProduto", 44),
        discount("DescontoClienteProdutoBaseICMS", 58),
        discount("DescontoClienteProdutoBaseIPI", 58),
    };
}

// Rows the item tables must hold, one FixedRowSet per table: its name, step, scope, column names,
// and rows whose values follow those columns in order. Every row here belongs to unit 7, the same
// unit the party rows attach their fixed rows to.
QList<FixedRowSet> itemRows()
{
    // The Moeda row fills Simbolo, a column Moeda gains only at step 18, so the set is dated step
    // 18 rather than the table's step 1. The two "Geral" groups, each with id 1, arrive at step
    // 14, after their tables from steps 1 and 4.
    return {
        {"GrupoProduto", 14, RowScope::Fixed, {"GrupoProdutoID", "Descricao", "UnidadeOperacionalID"}, {{1, "Geral", 7}}},
        {"GrupoServico", 14, RowScope::Fixed, {"GrupoServicoID", "Descricao", "UnidadeOperacionalID"}, {{1, "Geral", 7}}},
        {"Moeda", 18, RowScope::Fixed, {"MoedaID", "Descricao", "Simbolo", "UnidadeOperacionalID"},
         {{1, "Dólar Americano", "US$", 7}}},
    };
}

} // namespace tarvelune::schema::tables
