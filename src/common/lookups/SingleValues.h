#pragma once
#include <QString>
#include <QtGlobal>

class QComboBox;
class QWidget;

namespace tarvelune {

// Single values read by a record's identifier. A failed query shows the
// standard error box; the value is then empty.

// The column of the table's row with that identifier (tableID); Null or no
// row give empty text.
QString gfBuscarCampo(qint64 id, const QString& tabela, const QString& coluna);

// The row's Codigo goes into the field (empty without a row); also returned.
QString gfBuscarCodigo(QWidget* campo, qint64 id, const QString& tabela);

// The column of the row whose key column equals the field's tag; Null or no
// row give empty text.
QString gfBuscarDescricao(const QString& tabela, const QString& coluna, const QString& colunaChave, QWidget* campo);

// The district whose BairroID is the district field's tag: the district field
// shows "district - city", the city field the city (tag CidadeID), the state
// field the UF (tag EstadoID), the dialling-prefix field, when given, the
// city's prefix. True when the district exists; otherwise nothing changes.
bool gfPreencherBairro(QWidget* campoBairro, QWidget* campoCidade, QWidget* campoEstado,
                       QWidget* campoDDD = nullptr);

// The same for the district selected in a list (none selected: no district);
// the list itself is not changed.
bool gfPreencherBairroCombo(QComboBox* listaBairro, QWidget* campoCidade, QWidget* campoEstado,
                            QWidget* campoDDD = nullptr);

} // namespace tarvelune
