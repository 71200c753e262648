// Which rows hold the key of each register, so that a delete never leaves
// rows pointing at nothing. Where the schema declares a foreign key the
// database refuses such a delete as well; the check before the delete names
// the records either way.
#include "registers/catalog/Catalogo.h"

#include <QHash>

namespace tarvelune::cadastros {

namespace {

// Built once, on the first call. It maps a register's table to every table and column that holds
// its key, with the caption used to name those records. Example: a Marca key is sought in
// Produto.MarcaID ("Itens de Estoque") and OrdemServico.MarcaID ("Ordens de Serviço").
const QHash<QString, QList<UsoChave>>& usos()
{
    // One table may be listed more than once for a key under different columns, as Atividade for
    // UnidadeMedida through UnidadeMedidaCompraID and UnidadeMedidaVendaID, so each column is
    // looked up on its own. Table names are hash keys compared by exact case.
    static const QHash<QString, QList<UsoChave>> tabela{
        {"Marca", {{"Produto", "MarcaID", "Itens de Estoque"}, {"OrdemServico", "MarcaID", "Ordens de Serviço"}}},
        {"UnidadeMedida",
         {{"Produto", "UnidadeMedidaID", "Itens de Estoque"},
          {"Servico", "UnidadeMedidaID", "Serviços"},
          {"Atividade", "UnidadeMedidaCompraID", "Atividades"},
          {"Atividade", "UnidadeMedidaVendaID", "Atividades"},
          {"TipoObjeto", "UnidadeMedidaID", "Tipos de Objetos"}}},
        {"GrupoProduto",
         {{"SubGrupoProduto", "GrupoProdutoID", "Sub-Grupos de Itens"}, {"Produto", "GrupoProdutoID", "Itens de Estoque"}}},
        {"SubGrupoProduto", {{"Produto", "SubGrupoProdutoID", "Itens de Estoque"}}},
        {"GrupoServico",
         {{"SubGrupoServico", "GrupoServicoID", "Sub-Grupos de Serviços"}, {"Servico", "GrupoServicoID", "Serviços"}}},
        {"SubGrupoServico", {{"Servico", "SubGrupoServicoID", "Serviços"}}},
        {"Pais", {{"Estado", "PaisID", "Unidades Federativas"}}},
        {"Estado",
         {{"Cidade", "EstadoID", "Cidades"},
          {"Configuracao", "EstadoID", "Parâmetros da Empresa"},
          {"ProdutoAliquota", "EstadoID", "Alíquotas de ICMS dos Itens"}}},
        {"Cidade",
         {{"Bairro", "CidadeID", "Bairros"},
          {"ServicoAliquota", "CidadeID", "Alíquotas de ISS dos Serviços"}}},
        {"Bairro",
         {{"PessoaEndereco", "BairroID", "Endereços de Clientes / Fornecedores"},
          {"RoteiroBairro", "BairroID", "Roteiros"},
          {"Transacao", "BairroID", "Transações"}}},
        {"AtividadeComercial",
         {{"Pessoa", "AtividadeComercialID", "Clientes / Fornecedores"},
          {"PessoaCliente", "AtividadeComercialID", "Clientes / Fornecedores"}}},
        {"Atividade",
         {{"PessoaFuncionarioAtividade", "AtividadeID", "Atividades dos Funcionários"},
          {"ContratoAtividade", "AtividadeID", "Atividades dos Contratos"},
          {"ContratoGrupo", "AtividadeID", "Grupos de Contratos"},
          {"ContratoParticipante", "AtividadeID", "Participantes de Contratos"}}},
        {"EstadoCivil", {{"Pessoa", "EstadoCivilID", "Clientes / Fornecedores"}}},
        {"Funcao", {{"PessoaFuncionario", "FuncaoID", "Funcionários / Colaboradores"}}},
        {"GrauInstrucao", {{"PessoaFuncionario", "GrauInstrucaoID", "Funcionários / Colaboradores"}}},
        {"MotivoAcerto",
         {{"AcertoEstoque", "MotivoAcertoID", "Acertos de Estoque"},
          {"AcertoEstoqueTerceiro", "MotivoAcertoID", "Acertos de Estoque de Terceiros"}}},
        {"Especie", {{"Produto", "EspecieID", "Itens de Estoque"}}},
        {"ClassificacaoFiscal", {{"Produto", "ClassificacaoFiscalID", "Itens de Estoque"}}},
        {"GrupoConta", {{"SubGrupoConta", "GrupoContaID", "Sub-Grupos de Contas"}}},
        {"SubGrupoConta", {{"PlanoConta", "SubGrupoContaID", "Contas"}}},
        {"PlanoConta",
         {{"Natureza", "PlanoContaID", "Naturezas de Operação"},
          {"Lancamento", "PlanoContaID", "Contas a Receber/Pagar - Lançamentos"},
          {"ContaFixa", "PlanoContaID", "Programação de Recebimentos / Pagamentos"},
          {"SaldoPlanoConta", "PlanoContaID", "Saldos do Plano de Contas"},
          {"Comissao", "PlanoContaID", "Comissões"},
          {"PreviaTransacao", "PlanoContaID", "Orçamentos / Pedidos / Ordens de Serviço"},
          {"TitulosNegociados", "PlanoContaID", "Desconto de Títulos"}}},
        {"Natureza",
         {{"Transacao", "NaturezaID", "Transações"}, {"Servico", "NaturezaID", "Serviços"},
          {"Atividade", "NaturezaID", "Atividades"}}},
        {"Moeda",
         {{"IndiceMonetario", "MoedaID", "Cotações da Moeda"},
          {"ProdutoMoeda", "MoedaID", "Itens de Estoque"},
          {"TransacaoProduto", "MoedaID", "Itens das Transações"}}},
        {"Roteiro", {{"RoteiroBairro", "RoteiroID", "Bairros do Roteiro"}}},
        {"ContaCaixa",
         {{"Lancamento", "ContaCaixaID", "Contas a Receber/Pagar - Lançamentos"},
          {"LancamentoBaixas", "ContaCaixaID", "Contas a Receber/Pagar - Baixas"},
          {"CondicaoPagamento", "ContaCaixaID", "Condições de Pagamento"},
          {"SaldoContaCaixa", "ContaCaixaID", "Saldos de Caixas"}}},
    };
    // Returned by reference: callers read the shared static and never copy the whole map.
    return tabela;
}

} // namespace

QList<UsoChave> usosDaTabela(const QString& tabela)
{
    // QHash::value gives an empty list for a table not listed, so such a register reports no uses.
    // The match is case-sensitive: "marca" finds nothing where "Marca" finds two.
    return usos().value(tabela);
}

QStringList tabelasComUsos()
{
    // In QHash's own order, not the order written above; a caller that needs a stable order must
    // sort it.
    return usos().keys();
}

// Kept apart from the uses, so these rows are never counted as something that still points at the
// record.
QList<ParteRegistro> partesDaTabela(const QString& tabela)
{
    // The electronic note's data of a city (its IBGE code) and of a nature
    // (its taxation): a record's own, not a use of it.
    static const QHash<QString, QList<ParteRegistro>> partes{
        {"Cidade", {{"NFeCidade", "CidadeID"}}},
        {"Natureza", {{"NFeTributacao", "NaturezaID"}}}};
    // Only Cidade and Natureza have parts; every other table gets an empty list.
    return partes.value(tabela);
}

} // namespace tarvelune::cadastros
