/*
 * Registers the party windows with the window registry. frmcli is built from typed
 * ParametrosCadastroPessoa. frmBCli, frmCondP and frmFunci use plain factories, and frmBCli is the
 * only one given Acesso::Livre.
 */
#include "registers/parties/RegistrarPessoas.h"

#include "common/ui/NomesJanelas.h"
#include "common/ui/WindowRegistry.h"
#include "registers/conditions/frmCondP.h"
#include "registers/employees/frmFunci.h"
#include "registers/parties/frmBCli.h"
#include "registers/parties/ParametrosCadastroPessoa.h"
#include "registers/parties/frmcli.h"

namespace tarvelune::pessoas {

void registrarPessoas(WindowRegistry& registro)
{
    // Opened with its typed parameters; without them, as the register of
    // clients and suppliers.
    registro.addComParametros<ParametrosCadastroPessoa>(
        janelas::frmcli, [](const ParametrosCadastroPessoa& p) {
            auto* janela = new frmcli(p.modo);
            // A non-zero pessoaId opens the window already loaded with that party; 0 leaves it
            // empty in the chosen mode.
            if (p.pessoaId != 0)
                janela->carregarPessoa(p.pessoaId);
            return janela;
        });
    registro.add(janelas::frmBCli, [] { return new frmBCli; }, Acesso::Livre);
    registro.add(janelas::frmCondP, [] { return new condicoes::frmCondP; });
    registro.add(janelas::frmFunci, [] { return new funcionarios::frmFunci; });
}

} // namespace tarvelune::pessoas
