// List fillers of note series, services, natures of operation, payment
// conditions and stock items.
#include "common/lookups/ListFill.h"
#include "common/lookups/ModeloListaLonga.h"
#include "common/lookups/SpecificLists.h"
#include "platform/db/Rows.h"

#include <QComboBox>

namespace tarvelune {

// Lists the series of one note model only. Each entry shows the description and carries SerieNFID,
// even though the Serie column is read too.
bool gfMontarComboSerieNF(QComboBox* lista, qint64 modeloNFId)
{
    const SqlStatement consulta(QStringLiteral("SELECT SerieNFID, Serie, Descricao "
                                               " FROM SerieNF "
                                               " WHERE ModeloNFID = ?"),
                                {modeloNFId});
    return montarLista(lista, consulta, QStringLiteral("SerieNFID"), textoDaColuna(QStringLiteral("Descricao")),
                       QStringLiteral("gfMontarComboSerieNF"));
}

bool gfMontarComboServico(QComboBox* lista)
{
    // kFiltroPrefixo follows the column and adds the one placeholder, which is bound to the typed
    // text made into a prefix pattern by padraoPrefixo.
    const SqlStatement consulta(QStringLiteral("SELECT ServicoID, Descricao FROM Servico WHERE Descricao")
                                    + kFiltroPrefixo + QStringLiteral(" ORDER BY descricao"),
                                {padraoPrefixo(textoDigitado(lista))});
    return montarLista(lista, consulta, QStringLiteral("ServicoID"), textoDaColuna(QStringLiteral("Descricao")),
                       QStringLiteral("gfMontarComboServico"));
}

bool gfMontarComboNatureza(QComboBox* lista, qint64 senso, qint64 tipoNatureza, bool filtrarDigitado)
{
    SqlStatement consulta(QStringLiteral("SELECT NaturezaID, Codigo, Descricao FROM Natureza"));
    // With filtrarDigitado, the typed prefix and the nature kind filter the rows, senso is not
    // used, and the order is by code. Otherwise senso and the kind filter the rows, and the order
    // is by description. The bound values follow the placeholders in that same order.
    if (filtrarDigitado)
        consulta.append(QStringLiteral(" WHERE Descricao") + kFiltroPrefixo + QStringLiteral(" AND ")
                            + QStringLiteral(" TipoNatureza = ?") + QStringLiteral(" ORDER BY Codigo"),
                        {padraoPrefixo(textoDigitado(lista)), tipoNatureza});
    else
        consulta.append(QStringLiteral(" WHERE SensoID = ? AND TipoNatureza = ? ORDER BY Descricao"),
                        {senso, tipoNatureza});
    return montarLista(
        lista, consulta, QStringLiteral("NaturezaID"),
        [](const Rows& linha) {
            // Each entry shows the description and then the code: description "X" with code "10"
            // shows as "X - 10".
            return textoColuna(linha, QStringLiteral("Descricao")) + QStringLiteral(" - ")
                + textoColuna(linha, QStringLiteral("Codigo"));
        },
        QStringLiteral("gfMontarComboNatureza"));
}

bool gfMontarComboCondicaoPagamento(QComboBox* lista, qint64 tipoLancamento, bool incluirEspeciais)
{
    SqlStatement consulta(QStringLiteral("SELECT CondicaoPagamentoID, Descricao FROM CondicaoPagamento"));
    const QString digitado = textoDigitado(lista);
    // The WHERE clause is built in pieces. With typed text, the prefix condition ends in " AND ".
    // Without it, a bare " WHERE " is added. Either way the kind condition appended next completes
    // a valid clause.
    if (!digitado.isEmpty())
        consulta.append(QStringLiteral(" WHERE Descricao") + kFiltroPrefixo + QStringLiteral(" AND "),
                        {padraoPrefixo(digitado)});
    else
        consulta.append(QStringLiteral(" WHERE "));
    consulta.append(QStringLiteral(" TipoLancamentoID = ?"), {tipoLancamento});
    // Unless incluirEspeciais is set, conditions whose identifier is 0 or below are left out.
    if (!incluirEspeciais)
        consulta.append(QStringLiteral(" AND CondicaoPagamentoID > 0"));
    consulta.append(QStringLiteral(" ORDER BY Descricao"));
    return montarLista(lista, consulta, QStringLiteral("CondicaoPagamentoID"),
                       textoDaColuna(QStringLiteral("Descricao")), QStringLiteral("gfMontarComboCondicaoPagamento"));
}

bool gfMontarComboProduto(QComboBox* lista, bool somenteCompostos, bool somenteSaida)
{
    const QString padrao = padraoPrefixo(textoDigitado(lista));
    SqlStatement consulta;
    // This branch keeps only items that appear as ProdutoOriginalID in ProdutoComposicao. DISTINCT
    // keeps an item with several components from showing more than once.
    if (somenteCompostos) {
        consulta = SqlStatement(QStringLiteral("SELECT DISTINCT a.PRODUTOID, a.Descricao "
                                               " FROM PRODUTO a, ProdutoComposicao b"
                                               " WHERE Descricao")
                                    + kFiltroPrefixo
                                    + QStringLiteral(" AND a.ProdutoID = b.ProdutoOriginalID"
                                                     " ORDER BY a.descricao, a.PRODUTOID"),
                                {padrao});
    } else {
        // Items with identifier 0 or below never appear in this branch. The tie-break on ProdutoID
        // is added after the optional ExibirSaida filter, so the paged query ends ordered on a
        // unique key.
        consulta = SqlStatement(QStringLiteral("SELECT ProdutoID, Descricao FROM PRODUTO"
                                               " WHERE ProdutoID > 0"
                                               " AND Descricao")
                                    + kFiltroPrefixo,
                                {padrao});
        if (somenteSaida)
            consulta.append(QStringLiteral(" AND ExibirSaida = 1"));
        consulta.append(QStringLiteral(" ORDER BY descricao, ProdutoID"));
    }
    // Items run to tens of thousands: read as the user scrolls (the identifier
    // breaks ties, so that the pages follow one order).
    return montarListaLonga(lista, consulta, QStringLiteral("ProdutoID"), textoDaColuna(QStringLiteral("Descricao")),
                            QStringLiteral("gfMontarComboProduto"));
}

} // namespace tarvelune
