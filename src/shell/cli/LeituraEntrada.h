#pragma once
#include <QString>

namespace tarvelune {

// One line of standard input, without its line end. On a terminal the
// question is asked first (on the error output) and, when `oculta`, what is
// typed is not shown; from a pipe or a file the line is read as it comes.
QString lerLinhaDaEntrada(const QString& pergunta, bool oculta);

} // namespace tarvelune
