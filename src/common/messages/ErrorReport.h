#pragma once
#include <QString>

#include <functional>

class QWidget;

namespace tarvelune {

// The module name of the common services in error reports.
inline constexpr const char* kModuloPadrao = "Padrao";

// The unexpected-error box: default mouse pointers again (the window's, when
// given, and the application's), a beep, then the standard text naming the
// procedure and the module, with the error icon and the user name as title.
// Always false, so a guarded procedure can `return gfTratarErro(...)`.
bool gfTratarErro(const QString& descricao, QWidget* janela, const QString& procedimento, const QString& modulo);

// The standard text of that box.
QString textoErroInesperado(const QString& descricao, const QString& procedimento, const QString& modulo);

// A procedure that guards itself: runs the body and returns its result; an
// exception escaping the body is reported through gfTratarErro (its what() as
// the description) and gives false.
bool executarProtegido(const QString& procedimento, const QString& modulo, QWidget* janela,
                       const std::function<bool()>& corpo);

} // namespace tarvelune
