/*
 * Adds the fiscal note windows to the window registry so they can be opened by name. The three
 * plain windows are built without arguments. The paper, shift and details windows are built from
 * the ParametrosLayoutNota they are opened with and registered with free access, so any permission
 * check happens in the window that opens them.
 */
#include "notes/RegistrarNotas.h"

#include "common/ui/NomesJanelas.h"
#include "common/ui/WindowRegistry.h"
#include "notes/windows/frmANF.h"
#include "notes/windows/frmCanNF.h"
#include "notes/windows/frmCNF.h"
#include "notes/windows/frmDNF.h"
#include "notes/windows/frmENF.h"
#include "notes/windows/frmPNF.h"

namespace tarvelune {

// Each entry pairs a window name from janelas with a factory lambda that returns a new, unparented
// window each time the registry is asked for it.
void registrarJanelasNotas(WindowRegistry& registro)
{
    using namespace notas;
    registro.add(janelas::frmCNF, [] { return new frmCNF; });
    registro.add(janelas::frmENF, [] { return new frmENF; });
    registro.add(janelas::frmCanNF, [] { return new frmCanNF; });
    // Opened by frmCNF, which checked the access and hands on its permission.
    registro.addComParametros<ParametrosLayoutNota>(
        janelas::frmPNF, [](const ParametrosLayoutNota& p) { return new frmPNF(p); },
        Acesso::Livre);
    registro.addComParametros<ParametrosLayoutNota>(
        janelas::frmANF, [](const ParametrosLayoutNota& p) { return new frmANF(p); },
        Acesso::Livre);
    registro.addComParametros<ParametrosLayoutNota>(
        janelas::frmDNF, [](const ParametrosLayoutNota& p) { return new frmDNF(p); },
        Acesso::Livre);
}

} // namespace tarvelune
