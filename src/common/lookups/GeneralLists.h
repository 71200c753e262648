#pragma once
#include <QString>
#include <QtGlobal>

class QComboBox;
class QWidget;

namespace tarvelune {

// The general list fillers. Each clears the list and fills it with the rows
// of a table, the identifier as each entry's item data, under the hourglass;
// afterwards nothing is selected. A failed query shows the standard error box
// and gives false. The label that names the list is taken for the callers'
// sake; filling does not change it. "The unit" is the operational unit the
// user works in (unidadeOperacionalAtual).

// Every row of the table (of the unit, when asked), by text. The entries show
// the text, or text + " - " + extra when an extra column is given.
bool gfMontarComboFixaPesquisa(QComboBox* lista, QWidget* rotulo, const QString& tabela,
                               const QString& colunaId, const QString& colunaTexto, bool filtrarUnidade,
                               const QString& colunaExtra = QString());

// As above, filtered by the list's typed text as a prefix of the text column
// when it is not blank, and ordered by the identifier when asked.
bool gfMontarComboPesquisa(QComboBox* lista, QWidget* rotulo, const QString& tabela, const QString& colunaId,
                           const QString& colunaTexto, const QString& colunaExtra = QString(),
                           bool filtrarUnidade = false, bool ordenarPorId = false);

// The one record with that identifier, as the list's only entry, selected;
// without such a record the list stays empty with nothing selected.
bool gfMontarComboItem(QComboBox* lista, QWidget* rotulo, const QString& tabela, const QString& colunaId,
                       const QString& colunaTexto, qint64 id);

// Selects the first entry whose item data is the identifier; when none is,
// the selection stays as it was. True when found.
bool gfPosicionarComboFixa(QComboBox* lista, qint64 id);

// Parties of the roles in `classes` ("1,2") whose name starts with the typed
// text, by name. Without `incluirUnidades` the company (7) and its units never
// appear, nor parties below 1; with `somenteUnidades` only the company and its
// units do.
bool gfMontarComboPessoa(QComboBox* lista, QWidget* rotulo, const QString& classes, bool incluirUnidades,
                         bool somenteUnidades);

// The operational units the user's group may work in, as the main window's
// unit list shows them, with the group's default unit selected.
bool gfMontarComboUnidade(QComboBox* lista);

// The role numbers of a role list such as "2,3,9": the numbers it holds, in order.
QList<qint64> classesDaLista(const QString& classes);

} // namespace tarvelune
