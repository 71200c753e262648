// Registers used by parties and employees: lines of business, activities,
// marital states, job functions, schooling, and the observation texts.
#include "registers/catalog/Catalogo.h"

#include "common/ui/NomesJanelas.h"

namespace tarvelune::cadastros {

QList<DescricaoCadastro> cadastrosPessoas()
{
    // Atividades Comerciais and Histórico take true as cadastroSimples' last argument, and the
    // other four registers take false.
    DescricaoCadastro atividadeComercial = cadastroSimples(janelas::frmativi, "Atividades Comerciais", "AtividadeComercial", 30, true);

    DescricaoCadastro atividade = cadastroSimples(janelas::frmAtiEx, "Atividades", "Atividade", 30, false);
    // Two lists over the same UnidadeMedida table feed two different columns. The first sets the
    // purchase unit (UnidadeMedidaCompraID) and the second the sale unit (UnidadeMedidaVendaID).
    // Each is followed by its own unit value.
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
    // On insertion, NaturezaID is written as an empty QVariant, since no field on the form sets
    // it.
    atividade.naInsercao = {{"NaturezaID", [](Database&) { return QVariant(); }}};

    DescricaoCadastro estadoCivil = cadastroSimples(janelas::frmEstCi, "Estados Civis", "EstadoCivil", 30, false);
    DescricaoCadastro funcao = cadastroSimples(janelas::frmFunco, "Funções", "Funcao", 30, false);
    DescricaoCadastro grauInstrucao = cadastroSimples(janelas::frmGraIn, "Graus de Instruções", "GrauInstrucao", 30, false);

    DescricaoCadastro historico = cadastroSimples(janelas::frmHistObs, "Histórico de Observações", "Historico", 30, true);
    // The history text is required and is stored in the Observacao column. The checkbox writes
    // DadosIVAICMS.
    historico.campos = {
        campoMemo("txtHistorico", "Histórico", "Observacao").exigido(),
        campoMarcador("chkIVAICMS", "Incluir Resumo do IVA e Valor ICMS-ST no Histórico na Tela de Venda.",
                      "DadosIVAICMS")};

    // All six registers built above, in the same order.
    return {atividadeComercial, atividade, estadoCivil, funcao, grauInstrucao, historico};
}

} // namespace tarvelune::cadastros
