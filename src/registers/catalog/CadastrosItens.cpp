// Registers of stock items and services: brands, units of measure, groups,
// sub-groups, fiscal classifications, species and stock-adjustment reasons.
#include "registers/catalog/Catalogo.h"

#include "common/ui/NomesJanelas.h"

namespace tarvelune::cadastros {

QList<DescricaoCadastro> cadastrosItens()
{
    // Brands, item groups and stock-adjustment reasons use cadastroSimples with no extra fields
    // and no length argument.
    DescricaoCadastro marca = cadastroSimples(janelas::frmmarca, "Marcas", "Marca");

    DescricaoCadastro unidade = cadastroSimples(janelas::frmunime, "Unidades de Medida", "UnidadeMedida");
    // The symbol is required, up to 10 characters.
    unidade.campos = {campoTexto("txtSimbolo", "Simbologia", "Simbologia").digitadoAte(10).exigido()};

    DescricaoCadastro grupoItens = cadastroSimples(janelas::frmgprod, "Grupos de Itens", "GrupoProduto");

    DescricaoCadastro subGrupoItens = cadastroSimples(janelas::frmSGrPr, "Sub-Grupos de Itens", "SubGrupoProduto", 50);
    // A fixed list of item groups shows Descricao and stores GrupoProdutoID. The search button
    // opens the item groups window.
    subGrupoItens.campos = {campoLista("cmbGrupo", "Grupo", "GrupoProdutoID",
                                       listaFixa("GrupoProduto", "GrupoProdutoID", "Descricao"))
                                .exigido()
                                .busca("btnBuscarGrupo", janelas::frmgprod)};

    // The column holds 50 characters: a longer description could never be stored.
    DescricaoCadastro grupoServicos = cadastroSimples(janelas::frmGServ, "Grupos de Serviços", "GrupoServico", 50);
    // Both the municipal service code (up to 20 characters) and the ISS rate must be filled in.
    grupoServicos.campos = {
        campoTexto("txtCodigoPrefeitura", "Código do Serviço na Prefeitura", "CodigoPrefeitura").digitadoAte(20).exigido(),
        campoNumero("txtAliquotaISS", "Alíquota ISS%", "AliquotaISS").exigido()};

    DescricaoCadastro subGrupoServicos = cadastroSimples(janelas::frmSGrSe, "Sub-Grupos de Serviços", "SubGrupoServico", 50);
    // The same pattern as the item sub-groups, pointing at service groups and their window.
    subGrupoServicos.campos = {campoLista("cmbGrupo", "Grupo", "GrupoServicoID",
                                          listaFixa("GrupoServico", "GrupoServicoID", "Descricao"))
                                   .exigido()
                                   .busca("btnBuscarGrupo", janelas::frmGServ)};

    DescricaoCadastro motivo = cadastroSimples(janelas::frmMotAc, "Motivos de Acerto de Estoque", "MotivoAcerto");

    // Species are kept without the permission check.
    DescricaoCadastro especie = cadastroSimples(janelas::frmEspecie, "Espécie", "Especie");
    // Species is the only register here that switches off colunaUnidade.
    especie.colunaUnidade = false;
    especie.controlado = false;

    DescricaoCadastro classificacao = cadastroSimples(janelas::frmClass, "Classificações Fiscais", "ClassificacaoFiscal", 50);
    // The code is required, up to 20 characters, and only digits are accepted.
    classificacao.campos = {
        campoTexto("txtCodigo", "Código de Classificação", "Codigo").digitadoAte(20).exigido().soDigitos()};
    // Both the description and the code are compared when looking for a repeated classification.
    classificacao.duplicidade.iguais = {"Descricao", "Codigo"};

    // These are all the item and service registers built above, in the same order.
    return {marca, unidade, grupoItens, subGrupoItens, grupoServicos, subGrupoServicos, motivo, especie, classificacao};
}

} // namespace tarvelune::cadastros
