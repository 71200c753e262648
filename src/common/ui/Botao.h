#pragma once
#include <QString>

#include <initializer_list>

class QHBoxLayout;
class QPushButton;
class QWidget;

namespace tarvelune {

// A window's push button: named (objectName, so tests and the Enter wiring
// find it), with its caption ("&Gravar"), and not a default button, so Enter
// in a field presses only the button the window wires it to.
QPushButton* novoBotao(const QString& nome, const QString& legenda, QWidget* pai);

// A window's row of buttons at its right edge, in the order given.
QHBoxLayout* linhaDeBotoes(std::initializer_list<QPushButton*> botoes);

// Enter (either key) on a focused, enabled push button presses it, in every
// window of the application, as the space bar does. Installed once, on the
// application object; later calls do nothing.
void enterAcionaBotoes();

} // namespace tarvelune
