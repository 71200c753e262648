#pragma once

class QCoreApplication;

namespace tarvelune {

// Loads Qt's own Brazilian Portuguese texts (standard buttons, file chooser,
// print and print preview dialogs) from Qt's translations folder. False when
// they are not installed: the program then goes on with Qt's English texts.
bool instalarTraducoesQt(QCoreApplication& aplicacao);

} // namespace tarvelune
