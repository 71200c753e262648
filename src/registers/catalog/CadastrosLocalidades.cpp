// Registers of places: countries, states, cities and neighbourhoods.
#include "registers/catalog/Catalogo.h"

namespace tarvelune::cadastros {

QList<DescricaoCadastro> cadastrosLocalidades()
{
    DescricaoCadastro pais;
    pais.janela = "frmpais";
    pais.titulo = "Países";
    pais.tabela = "Pais";
    pais.chave = "PaisID";
    pais.maximoDescricao = 50;
    pais.campos = {
        campoLista("cmbContinente", "Continente", "ContinenteID", listaPesquisa("Continente", "ContinenteID", "Descricao"))
            .exigido(),
        // The four digits of the national table of countries (Brasil: 1058).
        campoTexto("txtCodigo", "Código do País", "Codigo").digitadoAte(4).exigido().numeric()};

    DescricaoCadastro estado;
    estado.janela = "frmestad";
    estado.titulo = "Unidades Federativas";
    estado.tabela = "Estado";
    estado.chave = "EstadoID";
    estado.colunaDescricao = "Nome";
    estado.legendaDescricao = "Nome";
    estado.maximoDescricao = 50;
    estado.campos = {
        campoLista("cmbPais", "País", "PaisID", listaFixa("Pais", "PaisID", "Descricao"))
            .exigido()
            .busca("btnBuscarPais", "frmpais"),
        // The column holds the two letters of the state.
        campoTexto("txtUF", "Sigla (UF)", "UF").digitadoAte(2).exigido(),
        campoNumero("txtICMSVenda", "% ICMS Venda", "PercentualICMS").exigido(),
        campoNumero("txtICMSRevenda", "% ICMS Revenda", "PercentualICMSRevenda").exigido()};
    estado.duplicidade.iguais = {"Nome", "UF"};
    estado.duplicidade.escopo = {"PaisID"};

    DescricaoCadastro cidade;
    cidade.janela = "frmcidad";
    cidade.titulo = "Cidades";
    cidade.tabela = "Cidade";
    cidade.chave = "CidadeID";
    cidade.maximoDescricao = 50;
    cidade.campos = {
        campoLista("cmbEstado", "Unidade Federativa", "EstadoID", listaPesquisa("Estado", "EstadoID", "Nome"))
            .exigido()
            .busca("btnBuscarEstado", "frmestad"),
        campoTexto("txtPrefixo", "Código DDD", "PrefixoDDD").digitadoAte(10).exigido().numeric(),
        campoTexto("txtIata", "Código IATA", "Iata").digitadoAte(10)};
    cidade.duplicidade.escopo = {"EstadoID"};

    DescricaoCadastro bairro;
    bairro.janela = "frmbairr";
    bairro.titulo = "Bairros";
    bairro.tabela = "Bairro";
    bairro.chave = "BairroID";
    bairro.maximoDescricao = 50;
    bairro.campos = {campoLista("cmbCidade", "Cidade", "CidadeID", listaPesquisa("Cidade", "CidadeID", "Descricao"))
                         .exigido()
                         .busca("btnBuscarCidade", "frmcidad")};
    bairro.duplicidade.escopo = {"CidadeID"};

    DescricaoCadastro roteiro;
    roteiro.janela = "frmRotei";
    roteiro.titulo = "Roteiros";
    roteiro.tabela = "Roteiro";
    roteiro.chave = "RoteiroID";
    roteiro.maximoDescricao = 100;
    roteiro.campos = {campoMemo("txtObservacao", "Observação", "Observacao").naMoldura("Observação").ponto()};

    return {pais, estado, cidade, bairro, roteiro};
}

} // namespace tarvelune::cadastros
