#include "reports/RegistrarRelatorios.h"

#include "common/ui/NomesJanelas.h"
#include "common/ui/WindowRegistry.h"
#include "reports/clientes/frmRelCl.h"

namespace tarvelune {

void registrarRelatorios(WindowRegistry& registro)
{
    using namespace relatorios;
    registro.add(janelas::frmRelCl, [] { return new frmRelCl; });
}

} // namespace tarvelune
