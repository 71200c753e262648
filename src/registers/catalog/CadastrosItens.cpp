// Registers of stock items and services: brands, units of measure, groups,
// sub-groups, fiscal classifications, species and stock-adjustment reasons.
#include "registers/catalog/Catalogo.h"

namespace tarvelune::cadastros {

namespace {

DescricaoCadastro simples(const QString& janela, const QString& titulo, const QString& tabela, int maximo = 30)
{
    DescricaoCadastro d;
    d.janela = janela;
    d.titulo = titulo;
    d.tabela = tabela;
    d.chave = tabela + QStringLiteral("ID");
    d.maximoDescricao = maximo;
    return d;
}

} // namespace

QList<DescricaoCadastro> cadastrosItens()
{
    DescricaoCadastro marca = simples("frmmarca", "Marcas", "Marca");

    DescricaoCadastro unidade = simples("frmunime", "Unidades de Medida", "UnidadeMedida");
    unidade.campos = {campoTexto("txtSimbolo", "Simbologia", "Simbologia").digitadoAte(10).exigido()};

    DescricaoCadastro grupoItens = simples("frmgprod", "Grupos de Itens", "GrupoProduto");

    DescricaoCadastro subGrupoItens = simples("frmSGrPr", "Sub-Grupos de Itens", "SubGrupoProduto", 50);
    subGrupoItens.campos = {campoLista("cmbGrupo", "Grupo", "GrupoProdutoID",
                                       listaFixa("GrupoProduto", "GrupoProdutoID", "Descricao"))
                                .exigido()
                                .busca("btnBuscarGrupo", "frmgprod")};

    // The column holds 50 characters: a longer description could never be stored.
    DescricaoCadastro grupoServicos = simples("frmGServ", "Grupos de Serviços", "GrupoServico", 50);
    grupoServicos.campos = {
        campoTexto("txtCodigoPrefeitura", "Código do Serviço na Prefeitura", "CodigoPrefeitura").digitadoAte(20).exigido(),
        campoNumero("txtAliquotaISS", "Alíquota ISS%", "AliquotaISS").exigido()};

    DescricaoCadastro subGrupoServicos = simples("frmSGrSe", "Sub-Grupos de Serviços", "SubGrupoServico", 50);
    subGrupoServicos.campos = {campoLista("cmbGrupo", "Grupo", "GrupoServicoID",
                                          listaFixa("GrupoServico", "GrupoServicoID", "Descricao"))
                                   .exigido()
                                   .busca("btnBuscarGrupo", "frmGServ")};

    DescricaoCadastro motivo = simples("frmMotAc", "Motivos de Acerto de Estoque", "MotivoAcerto");

    // Species are kept without the permission check.
    DescricaoCadastro especie = simples("frmEspecie", "Especie", "Especie");
    especie.colunaUnidade = false;
    especie.controlado = false;

    DescricaoCadastro classificacao = simples("frmClass", "Classificações Fiscais", "ClassificacaoFiscal", 50);
    classificacao.campos = {
        campoTexto("txtCodigo", "Código de Classificação", "Codigo").digitadoAte(20).exigido()};
    classificacao.duplicidade.iguais = {"Descricao", "Codigo"};

    return {marca, unidade, grupoItens, subGrupoItens, grupoServicos, subGrupoServicos, motivo, especie, classificacao};
}

} // namespace tarvelune::cadastros
