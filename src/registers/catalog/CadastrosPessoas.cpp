// Registers used by parties and employees: lines of business, activities,
// marital states, job functions, schooling, and the observation texts.
#include "registers/catalog/Catalogo.h"

namespace tarvelune::cadastros {

namespace {

DescricaoCadastro simples(const QString& janela, const QString& titulo, const QString& tabela, bool comUnidade)
{
    DescricaoCadastro d;
    d.janela = janela;
    d.titulo = titulo;
    d.tabela = tabela;
    d.chave = tabela + QStringLiteral("ID");
    d.colunaUnidade = comUnidade;
    return d;
}

} // namespace

QList<DescricaoCadastro> cadastrosPessoas()
{
    DescricaoCadastro atividadeComercial = simples("frmativi", "Atividades Comerciais", "AtividadeComercial", true);

    DescricaoCadastro atividade = simples("frmAtiEx", "Atividades ", "Atividade", false);
    atividade.campos = {
        campoLista("cmbCFOP", "Serviço", "ServicoID", listaPesquisa("Servico", "ServicoID", "Descricao")).exigido(),
        campoLista("cmbUnidade(1)", "Un. Medida", "UnidadeMedidaCompraID",
                   listaPesquisa("UnidadeMedida", "UnidadeMedidaID", "Descricao"))
            .exigido(),
        campoNumero("txtValorCompra", "Valor Unitário", "ValorCompra").exigido(),
        campoLista("cmbUnidade(2)", "Un. Medida", "UnidadeMedidaVendaID",
                   listaPesquisa("UnidadeMedida", "UnidadeMedidaID", "Descricao"))
            .exigido(),
        campoNumero("txtValorVenda", "Valor Unitário", "ValorVenda").exigido()};
    atividade.naInsercao = {{"NaturezaID", [] { return QVariant(); }}};

    DescricaoCadastro estadoCivil = simples("frmEstCi", "Estados Civis", "EstadoCivil", false);
    DescricaoCadastro funcao = simples("frmFunco", "Funções", "Funcao", false);
    DescricaoCadastro grauInstrucao = simples("frmGraIn", "Graus de Instruções", "GrauInstrucao", false);

    DescricaoCadastro historico = simples("frmHistObs", "Histórico de Observações", "Historico", true);
    historico.campos = {
        campoMemo("txtHistorico", "Histórico", "Observacao").exigido(),
        campoMarcador("chkIVAICMS", "Incluir Resumo do IVA e Valor ICMS-ST no Histórico na Tela de Venda.",
                      "DadosIVAICMS")};

    return {atividadeComercial, atividade, estadoCivil, funcao, grauInstrucao, historico};
}

} // namespace tarvelune::cadastros
