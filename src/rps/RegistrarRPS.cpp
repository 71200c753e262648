/*
 * Registers two RPS windows under their window names, each built by a factory lambda.
 */
#include "rps/RegistrarRPS.h"

#include "common/ui/WindowRegistry.h"
#include "rps/janelas/NomesJanelasRPS.h"
#include "rps/janelas/frmGNFSE.h"
#include "rps/janelas/frmGRPS.h"

namespace tarvelune {

void registrarJanelasRPS(WindowRegistry& registro)
{
    registro.add(janelas::frmGRPS, [] { return new rps::frmGRPS; });
    registro.add(janelas::frmGNFSE, [] { return new rps::frmGNFSE; });
}

} // namespace tarvelune
