#pragma once
#include "common/outcome/Resultado.h"

class QWidget;

namespace tarvelune {

// Shows a rule's outcome as the windows do: a refused or duplicate field is
// marked (its label red, the message in the status bar, a box for a
// beginner, the focus in the field); a refusal for lack of permission and a
// failure get a box; a failed save also puts "Erro na gravação do registro."
// in the status bar. Done: `sucesso` in the status bar. True when done.
bool exibirResultado(const Resultado& resultado, QWidget* campo = nullptr, QWidget* rotulo = nullptr,
                     const QString& sucesso = QStringLiteral("Gravação efetuada com êxito."));

} // namespace tarvelune
