/*
 * Registers the price windows with the window registry under their names, each with a factory that
 * makes a new instance. The search list alone takes parameters, its ParametrosListaProdutos
 * caption, and is registered with Acesso::Livre.
 */
#include "registers/prices/RegistrarPrecos.h"

#include "common/ui/NomesJanelas.h"
#include "common/ui/WindowRegistry.h"
#include "registers/prices/frmCTpre.h"
#include "registers/prices/frmGTpre.h"
#include "registers/prices/frmLisPre.h"
#include "registers/prices/frmLisPro.h"
#include "registers/prices/frmTPreco.h"

namespace tarvelune {

void registrarPrecos(WindowRegistry& registro)
{
    using namespace precos;
    registro.add(janelas::frmTPreco, [] { return new frmTPreco; });
    registro.add(janelas::frmGTpre, [] { return new frmGTpre; });
    registro.add(janelas::frmCTpre, [] { return new frmCTpre; });
    registro.add(janelas::frmLisPre, [] { return new frmLisPre; });
    // The search list is a tool of the item and service windows.
    registro.addComParametros<ParametrosListaProdutos>(
        janelas::frmLisPro, [](const ParametrosListaProdutos& p) { return new frmLisPro(p); }, Acesso::Livre);
}

} // namespace tarvelune
