#pragma once
#include "common/session/ContextoOperacao.h"

class QWidget;

namespace tarvelune::transacoes {

// "&Imprimir" of a transaction window: "Confirma a impressão ?", then the
// document of the saved transaction built and shown in the modal preview
// (from which the user prints it or saves it as PDF); a failure is told and
// nothing is shown. The focus goes back to the window.
void imprimirDocumentoTransacao(QWidget* janela, const ContextoOperacao& contexto, qint64 transacao);

} // namespace tarvelune::transacoes
