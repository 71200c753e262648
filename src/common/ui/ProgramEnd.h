#pragma once
#include <functional>

namespace tarvelune {

// Ends the program from any window (the experience window's "&Sair", the
// main window's close). By default the application's event loop is left with
// the code; the shell or a test may install another way.
void encerrarPrograma(int codigo = 0);

using Encerramento = std::function<void(int codigo)>;
// Installs how the program ends; an empty function restores the default.
void definirEncerramento(Encerramento encerramento);

} // namespace tarvelune
