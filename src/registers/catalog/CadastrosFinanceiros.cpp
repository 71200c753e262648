// Registers of the financial side: the chart of accounts (groups, sub-groups,
// accounts), cash accounts, natures of operation and currencies.
#include "registers/catalog/Catalogo.h"

#include "common/lookups/SpecificLists.h"
#include "common/sql/Statements.h"
#include "common/ui/NomesJanelas.h"
#include "platform/db/Database.h"

#include <QComboBox>

namespace tarvelune::cadastros {

namespace {

// Revenue, expense, and the fiscal (non-financial) accounts that fiscal
// natures of operation take.
QList<OpcaoCampo> opcoesSenso()
{
    return {{0, "Receitas", 1}, {1, "Despesas", 2}, {2, "Fiscal /Não Financeiro", 3}};
}

} // namespace

QList<DescricaoCadastro> cadastrosFinanceiros()
{
    DescricaoCadastro grupo = cadastroSimples(janelas::frmGrCon, "Grupos de Contas", "GrupoConta", 30);
    // The code is required and typed up to 20 characters. The type option writes the group's
    // SensoID.
    grupo.campos = {campoTexto("txtCodigo", "Código", "Numero").digitadoAte(20).exigido(),
                    campoOpcoes("optSenso", "Tipo", "SensoID", opcoesSenso())};

    DescricaoCadastro subGrupo = cadastroSimples(janelas::frmSGrCo, "Sub-Grupos de Contas", "SubGrupoConta", 50);
    // Not a fixed list: its contents follow the SensoID chosen on the form.
    ListaCampo gruposDoSenso;
    gruposDoSenso.tabela = "GrupoConta";
    gruposDoSenso.chave = "GrupoContaID";
    gruposDoSenso.texto = "Descricao";
    gruposDoSenso.fixa = false;
    // Refills the combo with the groups of the SensoID currently in the form's values, read as an
    // integer.
    gruposDoSenso.preencher = [](QComboBox* lista, QWidget*, const QVariantMap& valores) {
        gfMontarComboGrupoConta(lista, valores.value("SensoID").toLongLong());
    };
    // The group list is marked dependent on the same SensoID that optSenso writes, so changing the
    // type changes the groups offered.
    subGrupo.campos = {campoLista("cmbGrupo", "Grupo", "GrupoContaID", gruposDoSenso)
                           .exigido()
                           .busca("btnBuscarGrupo", janelas::frmGrCon)
                           .dependente("SensoID"),
                       campoTexto("txtCodigo", "Código", "Numero").digitadoAte(20).exigido(),
                       campoOpcoes("optSenso", "Tipo", "SensoID", opcoesSenso())};

    DescricaoCadastro plano = cadastroSimples(janelas::frmPlCon, "Contas", "PlanoConta", 50);
    ListaCampo subGruposDoSenso;
    subGruposDoSenso.tabela = "SubGrupoConta";
    subGruposDoSenso.chave = "SubGrupoContaID";
    subGruposDoSenso.texto = "Descricao";
    subGruposDoSenso.fixa = false;
    // Accounts store their direction as SensoPlanoID, not SensoID. The fill, the dependency and
    // the option below all use that key, and they must stay the same.
    subGruposDoSenso.preencher = [](QComboBox* lista, QWidget*, const QVariantMap& valores) {
        gfMontarComboSubGrupoConta(lista, valores.value("SensoPlanoID").toLongLong());
    };
    plano.campos = {campoLista("cmbSub", "Sub-Grupo", "SubGrupoContaID", subGruposDoSenso)
                        .exigido()
                        .busca("btnBuscarSub", janelas::frmSGrCo)
                        .dependente("SensoPlanoID"),
                    campoTexto("txtCodigo", "Código", "Numero").digitadoAte(20).exigido(),
                    campoOpcoes("optSenso", "Tipo", "SensoPlanoID", opcoesSenso())};

    // Cash accounts belong to the unit and to the company's party.
    DescricaoCadastro caixa = cadastroSimples(janelas::frmCaixa, "Caixas", "ContaCaixa", 50);
    // Cash accounts are listed per operating unit.
    caixa.listaPorUnidade = true;
    caixa.campos = {campoData("txtDataSaldo", "Data do Saldo Inicial", "DataInicial").exigido(),
                    campoNumero("txtValorSaldo", "Saldo Inicial", "SaldoInicial").exigido()};
    // On insertion, PessoaID is taken from ClienteID in Configuracao, queried at that moment. It
    // is not a field on the form.
    caixa.naInsercao = {{"PessoaID", [](Database& banco) {
                             return banco.scalar(SqlStatement("SELECT  ClienteID FROM Configuracao"));
                         }}};

    DescricaoCadastro natureza = cadastroSimples(janelas::frmNatur, "Naturezas de Operação", "Natureza", 100);
    // The list shows "code - description", filtered by the typed code; a code is never repeated.
    natureza.colunaLista = "Codigo";
    natureza.extraLista = "Descricao";
    // Codigo is the only column compared when looking for a repeated nature.
    natureza.duplicidade.iguais = {"Codigo"};
    ListaCampo contaEscolhida;
    contaEscolhida.tabela = "PlanoConta";
    contaEscolhida.chave = "PlanoContaID";
    contaEscolhida.texto = "Descricao";
    // The account comes from the chart-of-accounts window only.
    contaEscolhida.preencher = [](QComboBox*, QWidget*, const QVariantMap&) {};
    // The Financeiro values 1 (expense), 2 (revenue) and 3 (fiscal) match the directions that
    // frmPPlan's captions and hints name. The Movimento option writes TipoNatureza as 1, 2 or 3.
    natureza.campos = {
        // The example of a code is longer than the column: shown in the empty field, never stored.
        campoTexto("txtCodigo", "Código", "Codigo").digitadoAte(10).exigido().comExemplo("5.125 / 5.949"),
        campoTexto("txtAbreviacao", "Abreviação para Impressão na Nota Fiscal", "Abreviacao").digitadoAte(30).exigido(),
        campoTexto("txtClassificacao", "Classificação", "Classificacao").digitadoAte(30).exigido().naMoldura("Classificação"),
        campoOpcoes("optNatureza", "Movimento", "TipoNatureza",
                    {{1, "Entradas", 1}, {2, "Saídas", 2}, {3, "Prestação de Serviço", 3}}),
        campoOpcoes("optSenso", "Financeiro", "SensoID",
                    {{0, "Entrada / Despesa", 1}, {1, "Saída / Receita", 2}, {2, "Fiscal /Não Financeiro", 3}}),
        campoLista("cmbPlano", "Plano de Contas", "PlanoContaID", contaEscolhida)
            .exigido()
            .busca("btnListarPlano", janelas::frmPPlan)
            .dependente("SensoID"),
        campoMarcador("chkFrenteCaixa", "Utilizar esta Natureza de Operação no Frente de Caixa", "FrenteCaixa"),
        campoMarcador("chkInfluenciaEstoque", "Influenciar no Estoque", "InfluenciaEstoque"),
        campoMarcador("chkControleEstoqueTerceiro", "Controlar Estoque de Terceiros no Processo de Produção",
                      "ControleEstoqueTerceiro")};

    DescricaoCadastro moeda = cadastroSimples(janelas::frmtmoed, "Moedas", "Moeda", 30);
    // The symbol is optional, up to 10 characters. The observation is a memo of at most 100
    // characters.
    moeda.campos = {campoTexto("txtSimbolo", "Símbolo", "Simbolo").digitadoAte(10),
                    campoMemo("txtObservacao", "Observação", "Observacao").naMoldura("Observação").ate(100)};

    // The list follows the order of the chart's levels: groups, sub-groups and accounts, then cash
    // accounts, natures and currencies.
    return {grupo, subGrupo, plano, caixa, natureza, moeda};
}

} // namespace tarvelune::cadastros
