#pragma once
#include "common/sql/PadraoLike.h"
#include "platform/db/SqlStatement.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

class QComboBox;

namespace tarvelune {

class Rows;

// One entry of a list: the text shown and the record's identifier as item data.
struct EntradaLista {
    QString texto;
    QVariant id;
};
using EntradasLista = QList<EntradaLista>;

// Replaces the entries of a list in one go: the entries go into a model built
// whole and set on the list, so a list of thousands of records fills quickly.
// Afterwards nothing is selected and an editable list still shows the text
// typed into it. No change signal is sent: filling is not the user's choice.
void preencherLista(QComboBox* lista, const EntradasLista& entradas);

// Clears a list: entries, selection, text and tag.
void esvaziarLista(QComboBox* lista);

// The typed-prefix filter: the list's own text, trimmed.
QString textoDigitado(const QComboBox* lista);


// Column and table names put into statement texts: checked to be plain names
// (they come from the program, never from input).
QString nomeSeguro(const QString& nome);

// Reads a list's entries: the identifier from column `colunaId`, the text
// composed by `texto` from the row. A failed query is reported with the
// standard error box naming `procedimento` and gives false.
bool lerEntradas(const SqlStatement& consulta, const QString& colunaId,
                 const std::function<QString(const Rows&)>& texto, const QString& procedimento,
                 EntradasLista& entradas);

// The course of every list filler: the hourglass, the rows read, the list
// replaced by them (emptied when the query fails). True when filled.
bool montarLista(QComboBox* lista, const SqlStatement& consulta, const QString& colunaId,
                 const std::function<QString(const Rows&)>& texto, const QString& procedimento);

// The text of one column of a row, Null as empty text.
QString textoColuna(const Rows& linha, const QString& coluna);
// Reads one column as the entry text.
std::function<QString(const Rows&)> textoDaColuna(const QString& coluna);

} // namespace tarvelune
