#pragma once
#include <QString>
#include <QtGlobal>

class QWidget;

namespace tarvelune {

// A field that shows a record: a text field, a label or a list. It keeps the
// record's identifier in its tag (0 when nothing is chosen).

// Shows the record: the text in a text field or label; in a list, the record
// becomes its only entry, selected. The tag takes the identifier.
void mostrarRegistro(QWidget* campo, qint64 id, const QString& texto);
// Nothing chosen: the field emptied (a list loses its entries) and the tag 0.
void limparRegistro(QWidget* campo);
// Only the text, the tag untouched (an editable list shows it as its text).
void mostrarTexto(QWidget* campo, const QString& texto);

} // namespace tarvelune
