// Registers of places: countries, states, cities and neighbourhoods.
#include "registers/catalog/Catalogo.h"

#include "common/ui/NomesJanelas.h"

namespace tarvelune::cadastros {

QList<DescricaoCadastro> cadastrosLocalidades()
{
    DescricaoCadastro pais = cadastroSimples(janelas::frmpais, "Países", "Pais", 50);
    // The continent list takes listaPesquisa and has no search button, unlike the other place
    // lists.
    pais.campos = {
        campoLista("cmbContinente", "Continente", "ContinenteID", listaPesquisa("Continente", "ContinenteID", "Descricao"))
            .exigido(),
        // The four digits of the national table of countries (Brasil: 1058).
        campoTexto("txtCodigo", "Código do País", "Codigo").digitadoAte(4).exigido().numeric()};

    DescricaoCadastro estado = cadastroSimples(janelas::frmestad, "Unidades Federativas", "Estado", 50);
    // States keep their description in a Nome column, and the label reads "Nome" to match.
    estado.colunaDescricao = "Nome";
    estado.legendaDescricao = "Nome";
    estado.campos = {
        campoLista("cmbPais", "País", "PaisID", listaFixa("Pais", "PaisID", "Descricao"))
            .exigido()
            .busca("btnBuscarPais", janelas::frmpais),
        // The column holds the two letters of the state.
        campoTexto("txtUF", "Sigla (UF)", "UF").digitadoAte(2).exigido(),
        campoNumero("txtICMSVenda", "% ICMS Venda", "PercentualICMS").exigido(),
        campoNumero("txtICMSRevenda", "% ICMS Revenda", "PercentualICMSRevenda").exigido()};
    // Nome and UF are checked for repeats only among states of the same country.
    estado.duplicidade.iguais = {"Nome", "UF"};
    estado.duplicidade.escopo = {"PaisID"};

    DescricaoCadastro cidade = cadastroSimples(janelas::frmcidad, "Cidades", "Cidade", 50);
    // The list shows the state's Nome, the column set on the state register above.
    cidade.campos = {
        campoLista("cmbEstado", "Unidade Federativa", "EstadoID", listaPesquisa("Estado", "EstadoID", "Nome"))
            .exigido()
            .busca("btnBuscarEstado", janelas::frmestad),
        campoTexto("txtPrefixo", "Código DDD", "PrefixoDDD").digitadoAte(10).exigido().numeric(),
        campoTexto("txtIata", "Código IATA", "Iata").digitadoAte(10)};
    // Repeats are checked within the chosen state, so cities in different states are compared
    // separately.
    cidade.duplicidade.escopo = {"EstadoID"};

    DescricaoCadastro bairro = cadastroSimples(janelas::frmbairr, "Bairros", "Bairro", 50);
    bairro.campos = {campoLista("cmbCidade", "Cidade", "CidadeID", listaPesquisa("Cidade", "CidadeID", "Descricao"))
                         .exigido()
                         .busca("btnBuscarCidade", janelas::frmcidad)};
    // Repeats are checked within the same city.
    bairro.duplicidade.escopo = {"CidadeID"};

    DescricaoCadastro roteiro = cadastroSimples(janelas::frmRotei, "Roteiros", "Roteiro", 100);
    // The roteiro has one memo field, stored in Observacao.
    roteiro.campos = {campoMemo("txtObservacao", "Observação", "Observacao").naMoldura("Observação").ponto()};

    // Routes are returned with the places even though they are not a place.
    return {pais, estado, cidade, bairro, roteiro};
}

} // namespace tarvelune::cadastros
