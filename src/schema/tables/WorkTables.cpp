// Work tables that a printout or report fills and reads back (per workstation,
// by NumeroHD) and the report tables of the sibling edition. None has foreign keys.
#include "schema/tables/Catalog.h"
#include "schema/tables/TableBuilders.h"

namespace tarvelune::schema::tables {

using namespace decl;

namespace {

// The eleven address columns of the client report, for one address kind.
QList<Col> addressColumns(const QString& kind)
{
    // Eleven address columns whose names all end in kind. For example, "Cobranca" yields
    // EnderecoCobranca through ReferenciaCobranca. RelatorioClienteAnalitico calls this for four
    // different kinds, giving 44 columns. A repeated kind would repeat column names within one
    // table. No column passes a step, so all of them join with that table at step 2.
    return {T("Endereco" + kind, 100),   T("Numero" + kind, 20),     T("Complemento" + kind, 30),
            T("Cep" + kind, 15),         T("Bairro" + kind, 100),    T("Cidade" + kind, 100),
            T("Uf" + kind, 2),           T("Fone1" + kind, 50),      T("Fone2" + kind, 50),
            T("Fone3" + kind, 50),       T("Referencia" + kind, 100)};
}

// Passes each name, read as Latin-1, to D with no step, keeping the given order; an empty list
// gives no columns. RelatorioMargemLucro and three tables at step 63 use it for their runs of
// value columns. Every name they pass is plain ASCII.
QList<Col> doubles(std::initializer_list<const char*> names)
{
    QList<Col> result;
    // fromLatin1 turns each char pointer into a QString before it reaches D.
    for (const char* name : names)
        result.append(D(QString::fromLatin1(name)));
    // The caller splices this list into a table's columns through cols, next to the columns it
    // lists by hand.
    return result;
}

// Works like doubles but passes the same size to T for every name. RelatorioCobranca calls it with
// 50 for all of its detail columns. Each section's heading column, such as VendasPecas, gets 60
// through its own T call instead.
QList<Col> texts(std::initializer_list<const char*> names, int size)
{
    QList<Col> result;
    for (const char* name : names)
        result.append(T(QString::fromLatin1(name), size));
    return result;
}

} // namespace

// First builds the two column lists that come from loops, then returns every work and report
// table. Every table declared with an empty key name has a numeroHD column; among the keyed
// tables, only RelatorioCobranca has one. Several tables pass 0 to numeroHD, including
// RelatorioGeralPedido, RelatorioTabelaPreco and RelatorioMargemLucro.
QList<TableDef> workTables()
{
    // RelatorioRPS's first eleven columns. Its key RelatorioRPSID comes first, matching the key
    // name passed to table. Then come Numero, the issue date and title, and the service taker's
    // name, CNPJ, municipal registration, address, municipality, state and e-mail.
    QList<Col> rps{L("RelatorioRPSID"), T("Numero", 10), T("DataEmissao", 10), T("Titulo", 100),
                   T("NomeTomador", 150), T("CNPJTomador", 20), T("IMunicipalTomador", 20), T("EnderecoTomador", 255),
                   T("MunicipioTomador", 20), T("UFTomador", 2), T("emailTomador", 100)};
    for (int i = 1; i <= 10; ++i)
        rps << T(QStringLiteral("DiscriminacaoLinha%1").arg(i), 50) << T(QStringLiteral("Qtde%1").arg(i), 10)
            << T(QStringLiteral("ValorServicoLinha%1").arg(i), 10);
    // The eleven totals and tax columns come after the line columns, which brings the list to 52.
    // Appending here leaves the line columns where they are.
    rps << T("ValorTotalServico", 200) << T("CodigoDescricaoServico", 200) << T("TotalDeducao", 20)
        << T("BaseCalculoISS", 20) << T("AliquotaISS", 5) << T("ValorDevidoISS", 20) << T("ValorRetidoISS", 20)
        << T("ValorRetidoPisCofinsCSLL", 20) << T("ValorRetidoINSS", 20) << T("ValorRetidoIRRF", 20)
        << T("OutrasInformacoes", 20);

    // EtiquetaMalaPadrao starts with its key. After it come whatever numbered returns for
    // ColunaALinha, ColunaBLinha and ColunaCLinha, appended in that order.
    QList<Col> etiquetaPadrao{L("EtiquetaMalaPadraoID")};
    // QLatin1String wraps each one-letter literal for arg, so "A" gives the prefix ColunaALinha.
    // Each call passes 5, ColumnKind::Text and 255 to numbered.
    for (const char* coluna : {"A", "B", "C"})
        etiquetaPadrao += numbered(QStringLiteral("Coluna%1Linha").arg(QLatin1String(coluna)), 5, ColumnKind::Text, 255);

    // Columns added after a table's own step follow its numeroHD column. For example,
    // RelatorioTransacao, created at 2, gains CpfCnpj and IeRg at 53, ValorDoICMSSubst at 66 and
    // NumeroPedido at 68. RelatorioFluxoCaixaResumido, created at 63, has Valor marked removed at
    // 64, the step at which ValorPrevisto and ValorRealizado arrive. RelatorioMovimento is the
    // only table here with an index.
    return {
        // The note printout.
        table("TempNotaTransacao", 2, "", {L("TransacaoID"), numeroHD()}),
        table("TempNotaProduto", 1, "",
              {T("CodigoProduto", 50), T("DescricaoProduto", 255), T("CLA", 20), T("SIT", 10), T("Unidade", 10),
               T("Quantidade", 30), T("ValorUnitario", 30), T("ValorTotal", 30), T("ICMS", 30), T("IPI", 30),
               T("ValorIPI", 30), numeroHD(), T("ClassificacaoFiscal", 20, 67)}),
        table("TempNotaServico", 19, "",
              {T("CodigoServico", 50), T("DescricaoServico", 255), T("Unidade", 10), D("Quantidade"),
               D("ValorUnitario"), D("ValorTotal"), D("AliquotaISS"), D("ValorISSDevido"), D("ValorISSRetido"),
               numeroHD(), T("ComplementoServico", 50, 61)}),
        table("TempNotaClassificacao", 1, "", {T("Codigo", 20), T("Descricao", 100), numeroHD()}),
        table("TempNotaDuplicata", 1, "", {T("Vencimento", 10), T("Valor", 30), numeroHD(), T("Numero", 50, 34)}),
        table("TempNotaRetencao", 21, "", {D("ISS"), D("INSS"), D("Pis"), D("IRRF"), numeroHD()}),

        // Reports and labels of this system.
        table("RelatorioTransacao", 2, "",
              {L("TransacaoID"), Dt("Data"), T("NumeroNota", 30), T("NomePessoa", 100), T("CondicaoPagamento", 50),
               D("ValorSemIPI"), D("ValorDoIPI"), D("ValorDoICMS"), D("ValorTotalDaNota"), numeroHD(),
               T("CpfCnpj", 20, 53), T("IeRg", 30, 53), D("ValorDoICMSSubst", 66), T("NumeroPedido", 30, 68)}),
        table("RelatorioTransacaoServico", 5, "",
              {L("TransacaoID"), Dt("Data"), T("NumeroNota", 30), T("NomePessoa", 100), T("CondicaoPagamento", 50),
               D("ValorTotalServico"), D("ValorDoISS"), D("ValorDoINSS"), D("ValorDoPis"), D("ValorDoIRRF"),
               D("ValorTotalDaNota"), numeroHD()}),
        table("RelatorioGeralPedido", 55, "",
              {L("TransacaoID"), Dtm("Data"), T("NomePessoa", 100), T("CpfCnpj", 20), T("IeRg", 30),
               T("TipoPagamento", 100), T("CondicaoPagamento", 100), T("NomeVendedor", 100), T("ValorTotal", 50),
               numeroHD(0), T("CentroCusto", 50, 58)}),
        table("RelatorioClienteSintetico", 2, "",
              {L("PessoaID"), T("Nome", 100), T("Contato", 100), T("Fone", 100), numeroHD(), T("Email", 200, 33)}),
        table("RelatorioClienteAnalitico", 2, "",
              cols({{L("PessoaID"), T("Tipo", 20), Dt("DataInclusao"), T("Razao", 100), T("Fantasia", 100),
                     T("Ie", 50), T("Cnpj", 50), T("Ccm", 50), T("Contato", 50), T("Atividade", 50),
                     T("Observacao", 100)},
                    addressColumns("Residencial"), addressColumns("Comercial"), addressColumns("Cobranca"),
                    addressColumns("Entrega"),
                    {numeroHD(), T("Email", 200, 33)}})),
        table("EtiquetaMala", 12, "",
              {T("Nome", 100), T("Logradouro", 100), T("Numero", 20), T("Complemento", 30), T("Cep", 10),
               T("DescricaoPais", 100), T("UF", 2), T("DescricaoCidade", 100), T("DescricaoBairro", 100), numeroHD(),
               unidade()}),
        table("EtiquetaMalaPadrao", 65, "EtiquetaMalaPadraoID", etiquetaPadrao),
        table("RelatorioProduto", 1, "", {T("Codigo", 50), T("Descricao", 100), D("ValorReais"), numeroHD()}),
        table("RelatorioComposicao", 18, "",
              {T("NomeProduto", 100), T("NomeSubGrupo", 100), T("NomeComposto", 200), numeroHD()}),
        table("RelatorioTabelaPreco", 60, "",
              {T("Referencia", 50), T("Descricao", 100), T("Marca", 50), T("UnidadeMedida", 4), D("Valor"),
               D("ValorDesconto"), D("ValorVenda"), numeroHD(0)}),
        table("RelatorioRPS", 61, "RelatorioRPSID", rps),
        table("RelatorioMovimento", 60, "RelatorioMovimentoID",
              {L("RelatorioMovimentoID"), L("TransacaoID"), T("Grupo", 50), T("Referencia", 50), T("Descricao", 100),
               T("Quantidade", 10), T("ValorVenda", 20), T("ValorDesconto", 20), T("ValorVendaLiquida", 20),
               T("AliquotaICMS", 10), T("AliquotaISS", 10), T("AliquotaIPI", 10)},
              // Printing a sale replaces its rows, which stay for every sale printed.
              indexed({{"IDX_RelatorioMovimento_TransacaoID", {"TransacaoID"}, false, 68}})),

        // Report tables of the sibling edition.
        table("RelatorioAnaliseFinanceira", 3, "", {T("Descricao", 100), D("Saldo"), numeroHD()}),
        table("RelatorioPlanoConta", 2, "",
              {T("NomeGrupo", 100), T("NomeSubGrupo", 100), T("NomePlano", 100), numeroHD(), T("Valor", 50, 29)}),
        table("RelatorioDuplicata", 2, "", {T("NumeroNotaFiscal", 30), numeroHD()}),
        table("RelatorioFaturamento", 2, "",
              {T("NomeEmpresa", 50), Dt("Data"), D("ValorProdutos"), T("NomeProduto", 50), D("Quantidade"),
               D("ValorIPI"), D("ValorTotal"), numeroHD()}),
        table("RelatorioLancamento", 2, "",
              {L("LancamentoID"), T("NomeEmpresa", 50), Dt("DataInclusao"), Dt("DataVencimento"), T("Descricao", 50),
               D("ValorOriginal"), D("Acrescimo"), D("Desconto"), D("ValorTotal"), T("NumeroDocumento", 30),
               T("DescricaoTipo", 50), T("DescricaoSituacao", 15), numeroHD(), T("CentroCusto", 50, 58)}),
        table("RelatorioOrcamento", 14, "",
              {T("GrupoTransacao", 50), T("TituloReferencia", 100), T("TituloQuantidade", 50),
               T("TituloUnidade", 50), T("TituloDescricao", 100), T("TituloValorUnitario", 50),
               T("TituloValorSubTotal", 50), T("TextoReferencia", 100), T("TextoQuantidade", 50),
               T("TextoUnidade", 50), T("TextoDescricao", 100), T("TextoValorUnitario", 50),
               T("TextoValorSubTotal", 50), T("TituloOrdemParcela", 15), T("TituloDataVencimento", 15),
               T("TituloValorPagamento", 50), T("TextoTipoPagamento", 100), T("TextoCondicaoPagamento", 100),
               T("TextoOrdemParcela", 15), T("TextoDataVencimento", 15), T("TextoValorPagamento", 50), numeroHD(),
               M("TextoDescricaoLonga", 23), T("TituloPercentualIPI", 10, 23), T("TextoPercentualIPI", 10, 23)}),
        table("RelatorioProducao", 18, "",
              {T("Referencia", 50), T("Descricao", 100), T("Quantidade", 50), T("Unidade", 50), numeroHD()}),
        table("RelatorioCustoMedio", 19, "",
              {T("Codigo", 50), T("Descricao", 100), D("QuantidadeUltimaCompra"), D("ValorUnitarioUltimaCompra"),
               D("ValorUnitarioMedio"), D("ValorTotalUltimaCompra"), D("ValorTotalMedio"), numeroHD()}),
        table("RelatorioMargemLucro", 31, "",
              cols({{T("Codigo", 50), T("Descricao", 100)},
                    doubles({"CustoUnitarioMedio", "QuantidadeComprada", "VendaUnitarioMedio", "QuantidadeVendida",
                             "Media", "Percentual"}),
                    {numeroHD(0)}})),
        table("RelatorioComissao", 32, "",
              {T("LancamentoID", 50), T("Nome", 100), Dt("DataVencimento"), D("ValorPagar"), D("ValorImposto"),
               D("ValorTotal"), numeroHD(0)}),
        table("RelatorioFluxoCaixa", 33, "",
              {T("Linha", 200), T("LinhaNegrito", 200), numeroHD(0), D("ColunaA", 34), D("ColunaB", 34),
               D("ColunaC", 34), D("ColunaD", 34), Dt("DataReferencia", 34), D("Receber", 34),
               D("ReceberAcumulado", 34), D("Pagar", 34), D("PagarAcumulado", 34), T("LinhaNegritoCentro", 200, 34),
               D("SaldoDiario", 35), T("LinhaNegritoEsquerda", 200, 35)}),
        table("RelatorioAlocacao", 35, "",
              {T("Nome", 100), T("Cliente", 100), T("NumeroPaticipantes", 20), T("Endereco", 200), T("Email", 50),
               T("Tipo", 50), T("Projeto", 100), T("Atividade", 100), T("DiaSemana", 30), T("Horario", 20),
               T("Local", 100), numeroHD(0)}),
        table("RelatorioCobranca", 57, "RelatorioCobrancaID",
              cols({{L("RelatorioCobrancaID"), T("ContratoPrestacaoServico", 60)},
                    texts({"ContratoNumeroNota", "ContratoObjeto", "ContratoDataInstacao", "ContratoProporcional",
                           "ContratoIntegral", "ContratoValorTotal"}, 50),
                    {T("VendasPecas", 60)},
                    texts({"VendasNumeroNota", "VendasDescricao", "VendasQuantidade", "VendasValorUnitario",
                           "VendasValorTotal"}, 50),
                    {T("OutrosServicos", 60)},
                    texts({"OutrosNumeroNota", "OutrosDescricao", "OutrosQuantidade", "OutrosValorUnitario",
                           "OutrosValorTotal"}, 50),
                    {T("OutrasSaidas", 60)},
                    texts({"OutrasNumeroNota", "OutrasData", "OutrasDescricao"}, 50),
                    {numeroHD(0)}})),
        table("RelatorioContrato", 57, "RelatorioContratoID",
              {L("RelatorioContratoID"), T("Nome", 100), L("NumeroContrato"), T("ControleInterno", 30),
               T("DataContrato", 10), T("Placa", 30), T("DataInstalacao", 10), D("ValorMensal"),
               D("ValorProporcional"), T("DataVigenciaInicial", 10), T("DataVigenciaFinal", 10)}),
        table("RelatorioExtrato", 61, "RelatorioExtratoID",
              {L("RelatorioExtratoID"), Dt("Data"), T("Documento", 20), T("Descricao", 150), T("Entrada", 20),
               T("Saida", 20), D("Saldo")}),
        table("RelatorioFinanceiro", 61, "RelatorioFinanceiroID",
              {L("RelatorioFinanceiroID"), L("LancamentoID"), T("Nome", 150), T("NumeroDocumento", 30),
               Dt("DataVencimento"), L("DiasAtraso"), Dt("DataInclusao"), D("ValorOriginal"),
               D("ValorOriginalSaldo"), T("DescricaoTipo", 30), T("DescricaoSituacao", 30), L("LancamentoBaixasID"),
               L("ContaMovimentoID"), L("ContaCaixaID"), Dt("DataBaixa"), D("ValorOriginalBaixa"), D("Variacao"),
               D("ValorTotalBaixa"), T("ContaBaixa", 30)}),
        table("RelatorioAnaliseCMV", 63, "RelatorioAnaliseCMVID",
              cols({{L("RelatorioAnaliseCMVID"), T("Referencia", 50), T("Descricao", 100)},
                    doubles({"ValorEstoqueInicial", "ValorCompras", "ValorEstoqueFinal", "ValorCusto", "ValorVenda",
                             "ValorResultado"})})),
        table("RelatorioAnaliseACV", 63, "RelatorioAnaliseACVID",
              cols({{L("RelatorioAnaliseACVID"), T("CodigoProduto", 50), T("DescricaoProduto", 100)},
                    doubles({"PriVenda", "PriCompra", "SegVenda", "SegCompra", "TriVenda", "TriCompra", "TotVenda",
                             "TotCompra", "MedVenda", "MedCompra", "QuantidadeEstoqueAtual", "ValorEstoqueAtual"})})),
        table("RelatorioFuxoCaixaAnalitico", 63, "RelatorioFuxoCaixaAnaliticoID",
              cols({{L("RelatorioFuxoCaixaAnaliticoID"), Dt("DataVencimento"), T("NumeroDocumento", 50),
                     T("NomeCliente", 100), Dt("DataEmissao")},
                    doubles({"ValorAReceber", "ValorAPagar", "ValorRecebido", "ValorPago", "ValorSaldoDia"})})),
        table("RelatorioFluxoCaixaResumido", 63, "RelatorioFluxoCaixaResumidoID",
              {L("RelatorioFluxoCaixaResumidoID"), T("Descricao", 255), D("Valor").removed(64),
               D("ValorPrevisto", 64), D("ValorRealizado", 64)}),
        table("RelatorioFuxoCaixaEntradas", 63, "RelatorioFuxoCaixaEntradasID",
              {L("RelatorioFuxoCaixaEntradasID"), Dt("Data"), D("Entradas"), D("Saidas"), D("Saldo")}),
        table("RelatorioAuditoriaEstoque", 66, "RelatorioAuditoriaEstoqueID",
              {L("RelatorioAuditoriaEstoqueID"), Dt("Data"), L("TransacaoID"), T("Origem", 20), D("Entrada"),
               D("Saida"), D("Saldo")}),
    };
}

} // namespace tarvelune::schema::tables
