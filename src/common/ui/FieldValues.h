#pragma once
#include <QString>
#include <QVariant>

class QObject;
class QWidget;

namespace tarvelune {

// What a field shows: a line edit's text (for a masked field, with the mask's
// blanks, "__/__/____" when empty), an editable list's text, a text box's text.
QString textoCampo(const QWidget* campo);

// The caption of a label, a frame or an option that names a field, as the user
// reads it (accelerator marks removed: "&Nome" gives "Nome").
QString legendaRotulo(const QWidget* rotulo);

// The identifier of the record a field shows after a choice from a list or a
// look-up by code; 0 or empty means nothing is chosen.
QVariant tagCampo(const QObject* campo);
void definirTagCampo(QObject* campo, const QVariant& valor);
// The tag read as an identifier: a whole number, exactly (0 for empty, for a
// fraction or for anything that is not a number).
qint64 tagCampoId(const QObject* campo);

} // namespace tarvelune
