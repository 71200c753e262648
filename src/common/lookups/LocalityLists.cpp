// List fillers of states, cities and districts.
#include "common/lookups/ListFill.h"
#include "common/lookups/SpecificLists.h"
#include "platform/db/Rows.h"

#include <QComboBox>

namespace tarvelune {

bool gfMontarComboBairroCidade(QComboBox* lista, bool filtrarDigitado)
{
    SqlStatement consulta(QStringLiteral("SELECT a.BairroID,"
                                         " a.Descricao as DescricaoBairro,"
                                         " b.Descricao as DescricaoCidade"
                                         " FROM Bairro a, Cidade b"
                                         " WHERE a.CidadeID = b.CidadeID"));
    if (filtrarDigitado)
        consulta.append(QStringLiteral(" AND a.Descricao") + kFiltroPrefixo, {padraoPrefixo(textoDigitado(lista))});
    consulta.append(QStringLiteral(" ORDER BY a.Descricao, b.Descricao"));
    return montarLista(
        lista, consulta, QStringLiteral("BairroID"),
        [](const Rows& linha) {
            return textoColuna(linha, QStringLiteral("DescricaoBairro")) + QStringLiteral(" - ")
                + textoColuna(linha, QStringLiteral("DescricaoCidade"));
        },
        QStringLiteral("gfMontarComboBairroCidade"));
}

bool gfMontarComboEstado(QComboBox* lista, qint64 paisId)
{
    const SqlStatement consulta(QStringLiteral("SELECT EstadoID,"
                                               "Nome"
                                               " FROM Estado"
                                               " WHERE PaisID = ?"
                                               " AND Nome")
                                    + kFiltroPrefixo + QStringLiteral(" ORDER BY Nome"),
                                {paisId, padraoPrefixo(textoDigitado(lista))});
    return montarLista(lista, consulta, QStringLiteral("EstadoID"), textoDaColuna(QStringLiteral("Nome")),
                       QStringLiteral("gfMontarComboEstado"));
}

bool gfMontarComboCidade(QComboBox* lista, qint64 estadoId)
{
    const SqlStatement consulta(QStringLiteral("SELECT CidadeID,"
                                               "Descricao"
                                               " FROM Cidade"
                                               " WHERE EstadoID = ?"
                                               " AND Descricao")
                                    + kFiltroPrefixo + QStringLiteral(" ORDER BY Descricao"),
                                {estadoId, padraoPrefixo(textoDigitado(lista))});
    return montarLista(lista, consulta, QStringLiteral("CidadeID"), textoDaColuna(QStringLiteral("Descricao")),
                       QStringLiteral("gfMontarComboCidade"));
}

bool gfMontarComboBairro(QComboBox* lista, qint64 cidadeId)
{
    const SqlStatement consulta(QStringLiteral("SELECT BairroID,"
                                               "Descricao"
                                               " FROM Bairro"
                                               " WHERE CidadeID = ?"
                                               " AND Descricao")
                                    + kFiltroPrefixo + QStringLiteral(" ORDER BY Descricao"),
                                {cidadeId, padraoPrefixo(textoDigitado(lista))});
    return montarLista(lista, consulta, QStringLiteral("BairroID"), textoDaColuna(QStringLiteral("Descricao")),
                       QStringLiteral("gfMontarComboBairro"));
}

} // namespace tarvelune
