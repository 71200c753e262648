#include "notes/RegistrarNotas.h"

#include "common/ui/WindowRegistry.h"
#include "notes/windows/frmCNF.h"

namespace tarvelune {

void registrarJanelasNotas(WindowRegistry& registro)
{
    registro.add(QStringLiteral("frmCNF"), [] { return new notas::frmCNF; });
}

} // namespace tarvelune
