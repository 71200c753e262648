/*
 * Fills combo boxes from the database: lists driven by table and column names, a one-record list,
 * the party list and the units list. Statements start from selecaoBasica and gain WHERE and ORDER
 * BY clauses by appending. Names pass through nomeSeguro and values are bound as parameters. Each
 * statement is handed to montarLista, or to montarListaLonga for parties, with a function that
 * turns a row into an entry's text. gfPosicionarComboFixa and classesDaLista work on an already
 * filled list and on a role string.
 */
#include "common/lookups/GeneralLists.h"

#include "common/lookups/ListFill.h"
#include "common/lookups/ModeloListaLonga.h"
#include "common/lookups/UnitList.h"
#include "common/messages/ErrorReport.h"
#include "common/session/Session.h"
#include "common/ui/BusyPointer.h"
#include "platform/db/Rows.h"

#include <QComboBox>

namespace tarvelune {

namespace {

// SELECT id,text[,extra] FROM table
SqlStatement selecaoBasica(const QString& tabela, const QString& colunaId, const QString& colunaTexto,
                           const QString& colunaExtra)
{
    // The extra column is selected only when named, so textoComExtra must get the same colunaExtra
    // to read it.
    QString texto = QStringLiteral("SELECT ") + nomeSeguro(colunaId) + u',' + nomeSeguro(colunaTexto);
    if (!colunaExtra.isEmpty())
        texto += u',' + nomeSeguro(colunaExtra);
    return SqlStatement(texto + QStringLiteral(" FROM ") + nomeSeguro(tabela));
}

// Without an extra column the entry is just the text. With one, a row with text "Metro" and extra
// "m" reads "Metro - m".
std::function<QString(const Rows&)> textoComExtra(const QString& colunaTexto, const QString& colunaExtra)
{
    if (colunaExtra.isEmpty())
        return textoDaColuna(colunaTexto);
    return [colunaTexto, colunaExtra](const Rows& linha) {
        return textoColuna(linha, colunaTexto) + QStringLiteral(" - ") + textoColuna(linha, colunaExtra);
    };
}

} // namespace

// Lists the whole table, with no filter on typed text; only the unit filter is optional.
bool gfMontarComboFixaPesquisa(QComboBox* lista, QWidget* /*rotulo*/, const QString& tabela,
                               const QString& colunaId, const QString& colunaTexto, bool filtrarUnidade,
                               const QString& colunaExtra)
{
    SqlStatement consulta = selecaoBasica(tabela, colunaId, colunaTexto, colunaExtra);
    if (filtrarUnidade)
        consulta.append(QStringLiteral(" WHERE UnidadeOperacionalID = ?"), {unidadeOperacionalAtual()});
    consulta.append(QStringLiteral(" ORDER BY ") + nomeSeguro(colunaTexto));
    return montarLista(lista, consulta, colunaId, textoComExtra(colunaTexto, colunaExtra),
                       QStringLiteral("gfMontarComboFixaPesquisa"));
}

bool gfMontarComboPesquisa(QComboBox* lista, QWidget* /*rotulo*/, const QString& tabela, const QString& colunaId,
                           const QString& colunaTexto, const QString& colunaExtra, bool filtrarUnidade,
                           bool ordenarPorId)
{
    SqlStatement consulta = selecaoBasica(tabela, colunaId, colunaTexto, colunaExtra);
    const QString digitado = textoDigitado(lista);
    // The typed-text filter opens the WHERE clause only when something was typed. The unit filter
    // below therefore picks WHERE or AND from the same test, and must stay after it.
    if (!digitado.isEmpty())
        consulta.append(QStringLiteral(" WHERE ") + nomeSeguro(colunaTexto) + kFiltroPrefixo,
                        {padraoPrefixo(digitado)});
    if (filtrarUnidade)
        consulta.append(digitado.isEmpty() ? QStringLiteral(" WHERE UnidadeOperacionalID = ?")
                                           : QStringLiteral(" AND UnidadeOperacionalID = ?"),
                        {unidadeOperacionalAtual()});
    // Sorting by identifier is chosen by the caller; by default entries sort by their text.
    consulta.append(QStringLiteral(" ORDER BY ") + nomeSeguro(ordenarPorId ? colunaId : colunaTexto));
    return montarLista(lista, consulta, colunaId, textoComExtra(colunaTexto, colunaExtra),
                       QStringLiteral("gfMontarComboPesquisa"));
}

bool gfMontarComboItem(QComboBox* lista, QWidget* /*rotulo*/, const QString& tabela, const QString& colunaId,
                       const QString& colunaTexto, qint64 id)
{
    // Selects the single record with the given identifier, so the list holds at most that one
    // entry.
    SqlStatement consulta = selecaoBasica(tabela, colunaId, colunaTexto, QString());
    consulta.append(QStringLiteral(" WHERE ") + nomeSeguro(colunaId) + QStringLiteral(" = ?"), {id});
    if (!montarLista(lista, consulta, colunaId, textoDaColuna(colunaTexto), QStringLiteral("gfMontarComboItem")))
        return false;
    // With no list there is nothing to select.
    if (!lista)
        return true;
    // The record is selected when found. An editable list with no row gets its edit text emptied,
    // so earlier typed text does not remain.
    if (lista->count() > 0)
        lista->setCurrentIndex(0);
    else if (lista->isEditable())
        lista->setEditText(QString()); // the list shows the record, or nothing
    return true;
}

bool gfPosicionarComboFixa(QComboBox* lista, qint64 id)
{
    if (!lista)
        return false;
    // Each entry's data is compared as a number, and data that does not convert is skipped. The
    // first match is selected. With no match, false is returned and the selection is left as it
    // was.
    for (int i = 0; i < lista->count(); ++i) {
        bool numero = false;
        const qint64 dado = lista->itemData(i).toLongLong(&numero);
        if (numero && dado == id) {
            lista->setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

QList<qint64> classesDaLista(const QString& classes)
{
    QList<qint64> numeros;
    // Parts are split on commas and trimmed, and those that do not read as numbers are dropped.
    // For example " 1, ,x,3" gives [1, 3].
    for (const QString& parte : classes.split(u',', Qt::SkipEmptyParts)) {
        bool numero = false;
        const qint64 classe = parte.trimmed().toLongLong(&numero);
        if (numero)
            numeros.append(classe);
    }
    return numeros;
}

bool gfMontarComboPessoa(QComboBox* lista, QWidget* /*rotulo*/, const QString& classes, bool incluirUnidades,
                         bool somenteUnidades)
{
    SqlStatement consulta(QStringLiteral("SELECT DISTINCT a.PessoaID, a.Nome FROM Pessoa a, Pessoa_ClassePessoa b"
                                         " Where a.PessoaID = b.PessoaID"
                                         " AND a.nome")
                              + kFiltroPrefixo,
                          {padraoPrefixo(textoDigitado(lista))});
    // With no role asked the clause becomes IN (NULL), which matches no row, so the list comes out
    // empty.
    consulta.append(QStringLiteral(" AND b.ClassePessoaId IN ("));
    const QList<qint64> numeros = classesDaLista(classes);
    if (numeros.isEmpty()) {
        consulta.append(QStringLiteral("NULL")); // no role asked: no party
    } else {
        for (qsizetype i = 0; i < numeros.size(); ++i)
            consulta.append(i == 0 ? QStringLiteral("?") : QStringLiteral(", ?"), {numeros.at(i)});
    }
    consulta.append(QStringLiteral(")"));
    // The two flags add conditions on fixed PessoaID values and apply independently of each other.
    if (!incluirUnidades)
        consulta.append(QStringLiteral(" AND (a.PessoaID <> 7 AND a.PessoaID > 0)"));
    if (somenteUnidades)
        consulta.append(QStringLiteral(" AND (a.PessoaID = 7 or a.PessoaID < -1)"));
    // Parties run to tens of thousands: read as the user scrolls (the
    // identifier breaks ties, so that the pages follow one order).
    consulta.append(QStringLiteral(" ORDER BY a.nome, a.PessoaID"));
    // The party list goes through montarListaLonga rather than montarLista.
    return montarListaLonga(lista, consulta, QStringLiteral("PessoaID"), textoDaColuna(QStringLiteral("Nome")),
                            QStringLiteral("gfMontarComboPessoa"));
}

bool gfMontarComboUnidade(QComboBox* lista)
{
    const Ampulheta ampulheta;
    // Units are those loaded for the session's user group.
    const ListaUnidades unidades = carregarUnidades(sessao().grupoUsuarioId);
    if (!unidades.ok) {
        // On failure the list is emptied before the error is reported, and the result of
        // gfTratarErro is returned.
        preencherLista(lista, {});
        return gfTratarErro(unidades.erro, nullptr, QStringLiteral("gfMontarComboUnidade"),
                            QString::fromLatin1(kModuloPadrao));
    }
    // A null list is skipped, and the call still returns true.
    if (lista)
        preencherListaUnidades(lista, unidades);
    return true;
}

} // namespace tarvelune
