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
    registro.addComParametros(
        QStringLiteral("frmPNF"), [](const QVariant& p) { return new frmPNF(p.value<ParametrosLayoutNota>()); },
        Acesso::Livre);
    registro.addComParametros(
        QStringLiteral("frmANF"), [](const QVariant& p) { return new frmANF(p.value<ParametrosLayoutNota>()); },
        Acesso::Livre);
    registro.addComParametros(
        QStringLiteral("frmDNF"), [](const QVariant& p) { return new frmDNF(p.value<ParametrosLayoutNota>()); },
        Acesso::Livre);
}

} // namespace tarvelune
