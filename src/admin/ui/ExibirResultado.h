#pragma once
#include "common/outcome/Resultado.h"

#include <QString>

class QWidget;

namespace tarvelune::admin {

// Shows what a rule of the administration windows answered: a success in the
// status bar ("Gravação efetuada com êxito." or, for a deletion, "Exclusão
// efetuada com êxito."); a refusal marks the field's label and, since these
// refusals protect access to the system, is always shown in a box too; the
// lack of permission and failures in the error box.
void exibirResultado(const Resultado& resultado, bool exclusao, QWidget* campo = nullptr, QWidget* rotulo = nullptr);

// The system title as the windows show it after "Zelvarin ".
QString tituloSistemaEmUso();

} // namespace tarvelune::admin
