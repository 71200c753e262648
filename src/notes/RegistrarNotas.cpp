#include "notes/RegistrarNotas.h"

#include "common/ui/WindowRegistry.h"
#include "notes/windows/frmANF.h"
#include "notes/windows/frmCNF.h"
#include "notes/windows/frmDNF.h"
#include "notes/windows/frmPNF.h"

namespace tarvelune {

void registrarJanelasNotas(WindowRegistry& registro)
{
    using namespace notas;
    registro.add(QStringLiteral("frmCNF"), [] { return new frmCNF; });
    // Opened by frmCNF, which checked the access and hands on its permission.
    registro.addComParametros<ParametrosLayoutNota>(
        QStringLiteral("frmPNF"), [](const ParametrosLayoutNota& p) { return new frmPNF(p); },
        Acesso::Livre);
    registro.addComParametros<ParametrosLayoutNota>(
        QStringLiteral("frmANF"), [](const ParametrosLayoutNota& p) { return new frmANF(p); },
        Acesso::Livre);
    registro.addComParametros<ParametrosLayoutNota>(
        QStringLiteral("frmDNF"), [](const ParametrosLayoutNota& p) { return new frmDNF(p); },
        Acesso::Livre);
}

} // namespace tarvelune
