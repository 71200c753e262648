// List fillers of states, cities and districts.
#include "common/lookups/ListFill.h"
#include "common/lookups/SpecificLists.h"
#include "platform/db/Rows.h"

#include <QComboBox>

namespace tarvelune {

// Lists every district with its city, shown as "district - city". With filtrarDigitado, only
// districts whose name starts with the typed text are listed. The order by district and then city
// puts districts of the same name together.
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

namespace {

// The records of one master (states of a country, cities of a state, districts
// of a city) whose text starts with what is typed, in text order.
bool montarListaDoMestre(QComboBox* lista, const QString& tabela, const QString& colunaTexto,
                         const QString& colunaMestre, qint64 mestre, const QString& rotina)
{
    // The key column is the table name plus "ID": Bairro gives BairroID, which is also the item
    // data read from each row.
    const QString chave = tabela + QStringLiteral("ID");
    // The text column fills %2 twice, once in the select list and once before the prefix filter.
    // For Cidade this gives "SELECT CidadeID,Descricao FROM Cidade WHERE EstadoID = ? AND
    // Descricao" plus the filter. The bound values follow that order: the master first, then the
    // pattern.
    const SqlStatement consulta(QStringLiteral("SELECT %1,%2 FROM %3 WHERE %4 = ? AND %2")
                                        .arg(chave, colunaTexto, tabela, colunaMestre)
                                    + kFiltroPrefixo + QStringLiteral(" ORDER BY ") + colunaTexto,
                                {mestre, padraoPrefixo(textoDigitado(lista))});
    return montarLista(lista, consulta, chave, textoDaColuna(colunaTexto), rotina);
}

} // namespace

bool gfMontarComboEstado(QComboBox* lista, qint64 paisId)
{
    // States are listed by the Nome column; cities and districts use Descricao.
    return montarListaDoMestre(lista, QStringLiteral("Estado"), QStringLiteral("Nome"), QStringLiteral("PaisID"),
                               paisId, QStringLiteral("gfMontarComboEstado"));
}

bool gfMontarComboCidade(QComboBox* lista, qint64 estadoId)
{
    // Only the cities of the given state whose description starts with the typed text.
    return montarListaDoMestre(lista, QStringLiteral("Cidade"), QStringLiteral("Descricao"),
                               QStringLiteral("EstadoID"), estadoId, QStringLiteral("gfMontarComboCidade"));
}

bool gfMontarComboBairro(QComboBox* lista, qint64 cidadeId)
{
    // Only the districts of the given city whose description starts with the typed text.
    return montarListaDoMestre(lista, QStringLiteral("Bairro"), QStringLiteral("Descricao"),
                               QStringLiteral("CidadeID"), cidadeId, QStringLiteral("gfMontarComboBairro"));
}

} // namespace tarvelune
