#pragma once
#include <QString>

class QPushButton;
class QWidget;

namespace tarvelune {

// A window's push button: named (objectName, so tests and the Enter wiring
// find it), with its caption ("&Gravar"), and not a default button, so Enter
// in a field presses only the button the window wires it to.
QPushButton* novoBotao(const QString& nome, const QString& legenda, QWidget* pai);

} // namespace tarvelune
