#pragma once
#include "common/outcome/Resultado.h"

#include <QString>

class QWidget;

namespace tarvelune::admin {

// Shows what a rule of the administration windows answered, through the
// common mostrarGravacao: a success in the status bar ("Gravação efetuada com
// êxito." or, for a deletion, "Exclusão efetuada com êxito."); a duplicate
// marks its field; a refusal, since these refusals guard access to the
// system, always in a box; the lack of permission and failures in the error box.
void exibirResultado(const Resultado& resultado, bool exclusao, QWidget* campo = nullptr, QWidget* rotulo = nullptr);

// The system title as the windows show it after "Zelvarin ".
QString tituloSistemaEmUso();

} // namespace tarvelune::admin
