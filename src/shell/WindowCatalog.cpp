#include "shell/WindowCatalog.h"

#include "admin/RegistrarAdministracao.h"
#include "common/lookups/frmPGene.h"
#include "common/ui/NomesJanelas.h"
#include "common/ui/WindowRegistry.h"
#include "nfe/janelas/EmissaoNFeJanela.h"
#include "nfe/janelas/RegistrarCadastrosNFe.h"
#include "notes/RegistrarNotas.h"
#include "platform/printing/frmSelImpr.h"
#include "receivables/RegistrarRecebiveis.h"
#include "registers/RegistrarCadastros.h"
#include "reports/RegistrarRelatorios.h"
#include "rps/RegistrarRPS.h"
#include "shell/login/LoginWindows.h"
#include "shell/mainwindow/MainWindowFactory.h"
#include "transactions/RegistrarTransacoes.h"
#include "webstore/RegistrarLoja.h"

namespace tarvelune {

void registrarJanelas()
{
    WindowRegistry& registry = WindowRegistry::instance();

    // Shell
    registrarJanelasLogin();
    registrarJanelaPrincipal();

    // Platform: the printer choice is a tool of the printing windows, not a
    // window of its own in the permission list.
    registry.add(janelas::frmSelImpr, [] { return new frmSelImpr; }, Acesso::Livre);

    // Common: the generic search window, opened with the kind of record.
    registry.addComParametros<ParametrosPesquisaGenerica>(
        janelas::frmPGene, [](const ParametrosPesquisaGenerica& p) { return new frmPGene(p); }, Acesso::Livre);

    // Registers
    registrarCadastros(registry);
    registrarTransacoes(registry);
    registrarLoja(registry);
    registrarJanelasNotas(registry);
    nfe::registrarEmissaoNFe(); // frmENF's run of electronic notes
    nfe::registrarJanelasNFe(registry);
    nfe::registrarCadastrosNFe(registry); // the NF-e's pages of the registers and the IBGE codes
    registrarRecebiveis(registry);
    registrarRelatorios(registry);
    registrarJanelasRPS(registry);

    // Administration
    registrarAdministracao(registry);
}

} // namespace tarvelune
