#pragma once
#include "common/session/ContextoOperacao.h"

#include <QList>

#include <functional>

class QWidget;

namespace tarvelune::notas {

// The run of electronic notes (NF-e), supplied by the subsystem that makes
// them (it sits above the notes): when the unit's model for the note type is
// electronic, the emission window hands it the chosen transactions instead of
// printing them on the form. It tells the user how the run went.
using EmissaoEletronica =
    std::function<void(const ContextoOperacao& contexto, const QList<qint64>& transacoes, QWidget* janela)>;

void definirEmissaoEletronica(EmissaoEletronica emissao);
// Empty when no subsystem supplied one.
const EmissaoEletronica& emissaoEletronica();

} // namespace tarvelune::notas
