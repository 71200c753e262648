#pragma once

class QWidget;

namespace tarvelune {

// Closes a window as Sair does: a child window of the main window lives in a
// sub-window, and closing the sub-window is what takes it off the screen
// (the window is asked first, through its close event).
void fecharJanela(QWidget* janela);

} // namespace tarvelune
