// The windows under permission control (Tela), with the step that registered
// each. Texts are as they stand at version 68.
#include "schema/tables/Catalog.h"

namespace tarvelune::schema::tables {

// Returns every Tela row grouped by the step that carries it. Steps rise from 1 to 68 across the
// sets and identifiers rise from 2 to 129, so reading the list from top to bottom gives the window
// identifiers in ascending order. Steps with no window rows, such as 2 or 4 to 14, have no set
// here. Step 68 has two sets, the second holding identifiers 121 to 129. No identifier appears in
// two sets, and the sets hold 121 rows in all.
QList<FixedRowSet> screenRows()
{
    // Fixes the table name Tela, the Fixed scope and the three-column list, so each call supplies
    // only a step and its rows. Every set built here therefore has the same columns and the same
    // scope, including both sets at step 68. Each row gives three values in the order of that
    // column list: the identifier for TelaID, the window title for Descricao and the form name for
    // NomeForm. For example, tela(20, {{59, "Termos de Garantia", "frmTGar"}}) yields a one-row
    // Tela set at step 20.
    auto tela = [](int step, const QList<QVariantList>& rows) {
        // FixedRowSet is filled by position, in the order table name, step, scope, column names,
        // rows; the literal sets in receivableRows use the same order. The column names are given
        // once per set and each row holds only values. A row with more or fewer than three values
        // would therefore not line up with the names; every row listed here has exactly three.
        return FixedRowSet{"Tela", step, RowScope::Fixed, {"TelaID", "Descricao", "NomeForm"}, rows};
    };
    // The first set skips identifiers 1, 4, 5, 17, 19 and 22, and the step-3 set skips 26 and 35.
    // From 36 up to 129 every identifier is present, so the sets from step 15 onward each start
    // right after the previous set's last identifier. The NomeForm values follow no single letter
    // case, with "frmcli" next to "frmFunci" and "frmENF", and they are stored exactly as written.
    return {
        // Rows of the version-1 database that this system's windows use (the
        // remaining base identifiers name windows of the sibling edition).
        tela(1, {
             {2, "Clientes / Fornecedores / Transportadores", "frmcli"},
             {3, "Funcionários / Colaboradores", "frmFunci"},
             {6, "Itens de Estoque", "frmprod"},
             {7, "Grupos de Itens", "frmgprod"},
             {8, "Marcas", "frmmarca"},
             {9, "Unidades de Medida", "frmunime"},
             {10, "Países", "frmpais"},
             {11, "Unidades Federativas", "frmestad"},
             {12, "Cidades", "frmcidad"},
             {13, "Bairros", "frmbairr"},
             {14, "Atividades Comerciais", "frmativi"},
             {15, "Naturezas de Operação", "frmNatur"},
             {16, "Condições de Pagamento", "frmCondP"},
             {18, "Movimentações de Entradas / Saídas", "frmVenda"},
             {20, "Relatório de Inventário", "frmRelIn"},
             {21, "Usuários do Sistema", "frmUsuar"},
             {23, "Relatórios de Movimentações de Entradas / Saídas", "frmRelVe"},
             {24, "Grupos de Usuários", "frmGUsua"}}),
        tela(3, {
             {25, "Motivos de Acerto de Estoque", "frmMotAc"},
             {27, "Grupos de Contas", "frmGrCon"},
             {28, "Sub-Grupos de Contas", "frmSGrCo"},
             {29, "Contas", "frmPlCon"},
             {30, "Bancos", "frmBanco"},
             {31, "Contas Corrente", "frmConta"},
             {32, "Caixas", "frmCaixa"},
             {33, "Programação de Recebimentos / Pagamentos", "frmCFixa"},
             {34, "Classificações Fiscais", "frmClass"},
             {36, "Contas a Receber/Pagar - Lançamentos", "frmCLanca"},
             {37, "Contas a Receber/Pagar - Baixas", "frmCBLan"},
             {38, "Emissão de Duplicatas", "frmEDupl"},
             {39, "Relatório de Planos de Contas", "frmRelPl"},
             {40, "Relatório de Situação Financeira", "frmRelFi"},
             {41, "Relatório de Análise Financeira", "frmRelAF"},
             {42, "Fechamento do Mês", "frmFecha"},
             {43, "Reversão de Fechamentos", "frmRFech"}}),
        tela(15, {
             {44, "Sub-Grupo de Itens", "frmSGrPr"},
             {45, "Grupo de Serviços", "frmGServ"},
             {46, "Sub-Grupo de Serviços", "frmSGrSe"},
             {47, "Serviços", "frmServi"},
             {48, "Administradoras de Cartões de Crédito", "frmAdmCC"},
             {49, "Orçamentos / Pedidos / Ordens de Serviço", "frmOrcam"},
             {50, "Acertos de Estoque", "frmAcert"},
             {51, "Etiquetas de Mala Direta", "frmRelMa"}}),
        tela(18, {
             {52, "Tipos de Objetos", "frmTiObj"},
             {53, "Controle / Ordem de Produção", "frmOrPro"},
             {54, "Itens Utilizados na Produção", "frmRemPr"},
             {55, "Relatório de Composição de Produtos", "frmRelCP"}}),
        tela(19, {
             {56, "Relatório de Inventário com Custo Médio", "frmRelIC"},
             {57, "Mensagens de Retenções dos Impostos", "frmMsnRe"},
             {58, "Backup de Base de Dados", "frmBack"}}),
        tela(20, {
             {59, "Termos de Garantia", "frmTGar"}}),
        tela(21, {
             {60, "Layout de Nota Fiscal", "frmCNF"}}),
        tela(23, {
             {61, "Lista de Preços", "frmLisPre"}}),
        tela(29, {
             {62, "Relatório de Ranking de Itens de Estoque", "frmRelRI"},
             {63, "Relatório de Demonstração de Resultados", "frmRelDF"}}),
        tela(30, {
             {64, "Relatório de Margem de Lucro por Itens de Estoque", "frmRelML"},
             {65, "Relatório de Itens de Estoque", "frmRelIE"},
             {66, "Roteiros", "frmRotei"},
             {67, "Requisições de Itens", "frmReIte"}}),
        tela(31, {
             {68, "Estados Civis", "frmEstCi"},
             {69, "Graus de Instruções", "frmGraIn"},
             {70, "Atividades", "frmAtiEx"},
             {71, "Periodicidades", "frmPerio"},
             {72, "Funções", "frmFunco"},
             {73, "Contratos", "frmContr"},
             {74, "Projetos", "frmProje"},
             {75, "Locais", "frmLocal"},
             {76, "Faixa de Valores de Comissionamento", "frmFaixa"}}),
        tela(32, {
             {77, "Processamento de Comissões", "frmComis"},
             {78, "Relatório de Comissões", "frmRelCV"},
             {79, "Tabela de Imposto de Renda PF", "frmImpPF"}}),
        tela(33, {
             {80, "Central de Relacionamentos", "frmCRM"},
             {81, "Tipos de Ocorrências", "frmTOcor"},
             {82, "Relatório de Alocações de Recursos", "frmRelAR"},
             {83, "Relatório de Ocorrências", "frmReOco"}}),
        tela(38, {
             {84, "Desconto de Títulos", "frmDeTit"}}),
        tela(47, {
             {85, "Etiquetas de Códigos de Barras", "frmRelET"}}),
        tela(61, {
             {86, "Extrato de Contas", "frmReExtr"},
             {87, "Cancelamento de Nota Fiscal", "frmCanNF"},
             {88, "Emissão de RPS - São Paulo", "frmGRPS"},
             {89, "Geração do Arquivo de NFe - Serviços", "frmGNFSE"},
             {90, "Emissão de Duplicatas Unificada / Avulsas", "frmDPUni"},
             {91, "Tabela de Preços de Venda e Serviços", "frmTPreco"},
             {92, "Relatório de Tabela de Preços de Venda e Serviços", "frmRelTabPreco"},
             {93, "Plano de contas Financeiro", "frmPCGFi"},
             {94, "Relatório de Cobrança - Contratos", "frmCobra"},
             {95, "Processamento de Serviços Mensais", "frmSerMe"},
             {96, "Extra Projetos", "frmContG"},
             {97, "Movimento de Caixas/Bancos", "frmPExtr"},
             {98, "Lançamento Financeiro - Caixa/Banco", "frmAplic"}}),
        tela(62, {
             {99, "Lista de Produtos em Estoque", "frmLisEs"},
             {100, "Carteiras de Cobrança", "frmCarte"}}),
        tela(63, {
             {101, "Relatório de Produtos por Lote/Série", "frmRelLote"},
             {102, "Relatório de Inventário por Lote/Série", "frmRelILote"},
             {103, "Relatório de Contratos e Objetos", "frmRelcon"},
             {104, "Relatório de Fluxo de Caixa", "frmReFlu"},
             {105, "Relatório de Extrato de Contas", "frmReExtr"},
             {106, "Relatório de Contas à Receber/Pagar - Lançamentos", "frmRLanc"},
             {107, "Relatório de Contas à Receber/Pagar - Baixas", "frmRBLanc"},
             {108, "Relatório de Requisições de Itens", "frmRelRq"},
             {109, "Relatório de Análise do Custo de Mercadoria Vendida por Itens", "frmReCPr"},
             {110, "Relatório de Fluxo de Caixa Financeiro", "frmReFlx"},
             {111, "Análise Trimestral de Compras e Vendas", "frmReACV"}}),
        tela(65, {
             {112, "Layout de Pedido de Venda", "frmCPvda"},
             {113, "Devolução de Titulo Negociado", "frmDevTi"},
             {114, "Gráfico Fluxo de Caixa Financeiro", "frmGFcx"},
             {115, "Controle de Itens por Número de Série", "frmProSe"}}),
        tela(66, {
             {116, "Duplicar Tabelas de Preço", "frmCTpre"},
             {117, "Auditoria em Itens de Estoque", "frmAuEst"}}),
        tela(68, {
             {118, "Importação de Vendas - Tray Commerce", "frmImportacaoProdutoWebTray"},
             {119, "Exportação de Itens - Tray Commerce", "frmExportacaoProdutoWebTray"},
             {120, "Unificação de Transações", "frmUnirVenda"}}),
        // This system's other controlled windows, registered with the last step so
        // that upgraded databases get them too.
        tela(68, {
             {121, "Moedas", "frmtmoed"},
             {122, "Emissão de Notas Fiscais", "frmENF"},
             {123, "Relatório de Clientes / Fornecedores", "frmRelCl"},
             {124, "Exportação de E-mails", "frmExEma"},
             {125, "Histórico de Observações", "frmHistObs"},
             {126, "Grupo de Tabelas de Preço", "frmGTpre"},
             {127, "Descontos por Produto", "frmDesPr"},
             {128, "Transferências entre Unidades Operacionais", "frmTransf"},
             {129, "Web - Tray Commerce", "frmProdutoWebTray"}}),
    };
}

} // namespace tarvelune::schema::tables
