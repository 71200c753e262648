// Fixed rows of payment types and conditions, accounts, the chart of
// accounts, collection portfolios, the income-tax table and projects.
#include "schema/tables/Catalog.h"

namespace tarvelune::schema::tables {

// Returns the row sets in the order written. A table may appear in several sets, one per step,
// such as TipoLancamento at steps 2, 8, 63 and 65, or CarteiraCobranca at 62 and 67. Each row
// gives its values in the order of its set's column list.
QList<FixedRowSet> receivableRows()
{
    // Fills in the TipoLancamento table, the Fixed scope and its two columns, so each call names
    // only a step and its rows. The identifiers 1 to 13 run on across the four calls and none
    // repeats.
    auto tipos = [](int step, const QList<QVariantList>& rows) {
        return FixedRowSet{"TipoLancamento", step, RowScope::Fixed, {"TipoLancamentoID", "Descricao"}, rows};
    };
    // Free conditions ('- Diversos'): no down payment, one installment, no interest.
    const QStringList condicao{"CondicaoPagamentoID", "Descricao", "Entrada", "QuantidadeParcelas", "Periodo",
                               "DiasPrimeiraParcela", "Juros", "TipoLancamentoID", "UnidadeOperacionalID"};
    // Builds one CondicaoPagamento row in the order of condicao. For example, diversos(-3, 3)
    // gives {-3, "- Diversos", 0, 1, 0, 0, 0, 3, 7}, so every row made here has
    // UnidadeOperacionalID 7.
    auto diversos = [](qint64 id, int tipoLancamento) {
        // A payment type of 0 becomes a null TipoLancamentoID rather than 0, since no
        // TipoLancamento row here has identifier 0. diversos(1, 0) at step 2 is the one call that
        // takes this branch.
        return QVariantList{id, "- Diversos", 0, 1, 0, 0, 0, tipoLancamento ? QVariant(tipoLancamento) : QVariant(),
                            7};
    };
    // In the GrupoConta rows, SensoID equals the group's own identifier. Numero is text: "1" for
    // Receitas, "2" for Despesas and "3" for the fiscal group.
    const QStringList grupo{"GrupoContaID", "SensoID", "Descricao", "Numero", "UnidadeOperacionalID"};
    // Each SubGrupoConta row repeats the SensoID of its GrupoConta, and its Numero extends the
    // group's number, so subgroup 3 under group 1 is "1.03". The numbers need not be consecutive:
    // 2.08 is followed by 2.12.
    const QStringList subGrupo{"SubGrupoContaID", "GrupoContaID", "SensoID", "Descricao", "Numero",
                               "UnidadeOperacionalID"};
    // PlanoConta rows point at a subgroup and carry that subgroup's sense in SensoPlanoID. Numero
    // appends a four-digit count that restarts for each subgroup, so row 42, the first under
    // subgroup 11 ("2.12"), is "2.12.0001".
    const QStringList plano{"PlanoContaID", "SubGrupoContaID", "SensoPlanoID", "Descricao", "Numero",
                            "UnidadeOperacionalID"};
    // Codigo is passed as a string, which keeps the leading zero of "09" in the step-67 row. Both
    // rows leave Exibir, Aceite, DiasRecebimento and the two rates at zero.
    const QStringList carteira{"CarteiraCobrancaID", "Codigo", "Exibir", "LocalPagamento", "Aceite",
                               "DiasRecebimento", "TaxaMulta", "TaxaJurosDia"};

    // In TabelaPF each bracket starts one cent above the previous one's end, and the last ends at
    // 999999999999.0. If tax is taken as value times percent minus deduction, the deductions make
    // the brackets meet without a jump: at 1164 the second bracket gives 1164 × 0.15 − 174.60 = 0,
    // and at 2326 the second and third brackets both give 174.30.
    return {
        tipos(2, {{1, "Duplicata"}, {2, "Cartão de Crédito"}, {3, "Boleto Bancário"}, {4, "Conta Corrente"}}),
        tipos(8, {{5, "Dinheiro"}, {6, "Cheque"}}),
        tipos(63, {{7, "Em Cartório"}}),
        tipos(65, {{8, "Nota Fiscal"}, {9, "Recibo"}, {10, "Nota Promissoria"}, {11, "Cupom Fiscal"},
                   {12, "Nota de Débito"}, {13, "Outros"}}),

        {"CondicaoPagamento", 2, RowScope::Fixed, condicao, {diversos(1, 0)}},
        // One free condition per payment type 1 to 6 for each unit (counted down
        // across units), and in unit 7 one per type 8 to 13 below all others.
        {"CondicaoPagamento", 47, RowScope::NewDatabaseOnly, condicao,
         {diversos(-1, 1), diversos(-2, 2), diversos(-3, 3), diversos(-4, 4), diversos(-5, 5), diversos(-6, 6)}},
        {"CondicaoPagamento", 65, RowScope::NewDatabaseOnly, condicao,
         {diversos(-7, 8), diversos(-8, 9), diversos(-9, 10), diversos(-10, 11), diversos(-11, 12),
          diversos(-12, 13)}},

        {"ContaCaixa", 3, RowScope::Fixed, {"ContaCaixaID", "PessoaID", "Descricao", "UnidadeOperacionalID"},
         {{1, 7, "Caixa", 7}}},

        {"GrupoConta", 2, RowScope::Fixed, grupo, {{1, 1, "Receitas", "1", 7}, {2, 2, "Despesas", "2", 7}}},
        {"GrupoConta", 60, RowScope::Fixed, grupo, {{3, 3, "Fiscal - Não Financeiro", "3", 7}}},
        {"SubGrupoConta", 2, RowScope::Fixed, subGrupo,
         {{1, 1, 1, "Vendas", "1.01", 7}, {2, 2, 2, "Compras", "2.01", 7}}},
        {"SubGrupoConta", 3, RowScope::Fixed, subGrupo,
         {{3, 1, 1, "Receitas Financeiras", "1.03", 7},
          {4, 2, 2, "Remuneração Societária", "2.02", 7},
          {5, 2, 2, "Despesas Públicas", "2.03", 7},
          {6, 2, 2, "Despesas com Pessoal", "2.04", 7},
          {7, 2, 2, "Despesas Tributárias", "2.05", 7},
          {8, 2, 2, "Despesas com Veículos", "2.06", 7},
          {9, 2, 2, "Comissões de Vendas", "2.07", 7},
          {10, 2, 2, "Despesas Gerais", "2.08", 7},
          {11, 2, 2, "Despesas Financeiras", "2.12", 7}}},
        {"PlanoConta", 2, RowScope::Fixed, plano, {
          {1, 1, 1, "Vendas de Mercadorias/Produtos", "1.01.0001", 7},
          {2, 2, 2, "Compras de Mercadorias/Matérias Primas", "2.01.0001", 7}}},
        {"PlanoConta", 3, RowScope::Fixed, plano, {
          {3, 3, 1, "Rendimentos Aplicados", "1.03.0001", 7},
          {4, 3, 1, "Juros Recebidos", "1.03.0002", 7},
          {5, 4, 2, "Retirada de Pró-Labore", "2.02.0001", 7},
          {6, 4, 2, "Lucros Distribuídos", "2.02.0002", 7},
          {7, 5, 2, "Energia Elétrica", "2.03.0001", 7},
          {8, 5, 2, "Água e Esgoto", "2.03.0002", 7},
          {9, 5, 2, "Gás Encanado", "2.03.0003", 7},
          {10, 5, 2, "Telefonia Fixa", "2.03.0004", 7},
          {11, 5, 2, "Telefonia Móvel", "2.03.0005", 7},
          {12, 6, 2, "Salários e Ordenados", "2.04.0001", 7},
          {13, 6, 2, "Férias", "2.04.0002", 7},
          {14, 6, 2, "Décimos Terceiro Salários", "2.04.0003", 7},
          {15, 6, 2, "Participações nos Lucros", "2.04.0004", 7},
          {16, 6, 2, "Abonos Salariais", "2.04.0005", 7},
          {17, 6, 2, "Indenizações Trabalhistas", "2.04.0006", 7},
          {18, 6, 2, "Rescisões Trabalhistas", "2.04.0007", 7},
          {19, 7, 2, "Pis sobre Faturamento", "2.05.0001", 7},
          {20, 7, 2, "Cofins sobre Faturamento", "2.05.0002", 7},
          {21, 7, 2, "ISS sobre Faturamento", "2.05.0003", 7},
          {22, 7, 2, "IRPJ sobre Lucros", "2.05.0004", 7},
          {23, 7, 2, "IRF sobre Aluguel", "2.05.0005", 7},
          {24, 7, 2, "IRF sobre Pró-Labore", "2.05.0006", 7},
          {25, 7, 2, "IRF sobre Salários", "2.05.0007", 7},
          {26, 7, 2, "IRF sobre Serviços", "2.05.0008", 7},
          {27, 7, 2, "CSLL sobre Lucro", "2.05.0009", 7},
          {28, 7, 2, "Impostos Retidos sobre Serviços (IN 381-DARF 5952)", "2.05.0010", 7},
          {29, 7, 2, "ICMS", "2.05.0011", 7},
          {30, 8, 2, "Seguros de Veículos", "2.06.0001", 7},
          {31, 8, 2, "IPVA", "2.06.0002", 7},
          {32, 8, 2, "Estacionamentos e Pedágios", "2.06.0003", 7},
          {33, 8, 2, "Manutenções e Conservação de Veículos", "2.06.0004", 7},
          {34, 9, 2, "Comissões (Pessoa Física)", "2.07.0001", 7},
          {35, 9, 2, "Comissões (Pessoa Jurídica)", "2.07.0002", 7},
          {36, 10, 2, "Tecnologia de Informação", "2.08.0001", 7},
          {37, 10, 2, "Propaganda e Publicidade", "2.08.0002", 7},
          {38, 10, 2, "Honorários Profissionais", "2.08.0003", 7},
          {39, 10, 2, "Serviços Contábeis", "2.08.0004", 7},
          {40, 10, 2, "Seguros de Imóveis", "2.08.0005", 7},
          {41, 10, 2, "Fretes e Carretos", "2.08.0006", 7},
          {42, 11, 2, "Juros Pagos", "2.12.0001", 7},
          {43, 11, 2, "Juros sobre Descontos de Duplicatas", "2.12.0002", 7},
          {44, 11, 2, "Despesas com Corretagem de Câmbio", "2.12.0003", 7},
          {45, 11, 2, "CPMF", "2.12.0004", 7},
          {46, 11, 2, "Desepesas Bancárias", "2.12.0005", 7},
          {47, 11, 2, "Impostos sobre Operações Financeiras (IOF)", "2.12.0006", 7}}},

        {"CarteiraCobranca", 62, RowScope::Fixed, carteira,
         {{1, "175", 0, "Pagável em qualquer agência bancária", 0, 0, 0.0, 0.0}}},
        {"CarteiraCobranca", 67, RowScope::Fixed, carteira,
         {{2, "09", 0, "Pagável em qualquer agência bancária", 0, 0, 0.0, 0.0}}},

        {"TabelaPF", 32, RowScope::Fixed,
         {"TabelaPFID", "ValorInicial", "ValorFinal", "PercentualImposto", "ValorDeducao"},
         {{1, 0.0, 1164.0, 0.0, 0.0}, {2, 1164.01, 2326.0, 15.0, 174.60}, {3, 2326.01, 999999999999.0, 27.5, 465.35}}},

        // Takes the identifier below the smallest one: -1 in a new database.
        {"Projeto", 35, RowScope::NewDatabaseOnly, {"ProjetoID", "Descricao"}, {{-1, "Extra-Projetos"}}},
    };
}

} // namespace tarvelune::schema::tables
