#include "shell/WindowCatalog.h"

#include "common/lookups/frmPGene.h"
#include "common/ui/WindowRegistry.h"
#include "platform/printing/frmSelImpr.h"
#include "receivables/RegistrarRecebiveis.h"
#include "registers/RegistrarCadastros.h"
#include "shell/login/LoginWindows.h"
#include "shell/mainwindow/MainWindowFactory.h"

namespace tarvelune {

void registrarJanelas()
{
    WindowRegistry& registry = WindowRegistry::instance();

    // Shell
    registrarJanelasLogin();
    registrarJanelaPrincipal();

    // Platform: the printer choice is a tool of the printing windows, not a
    // window of its own in the permission list.
    registry.add(QStringLiteral("frmSelImpr"), [] { return new frmSelImpr; }, Acesso::Livre);

    // Common: the search window answers its opener through gsRetorno.
    registry.add(QStringLiteral("frmPGene"), [] { return new frmPGene; }, Acesso::Livre);

    // Registers
    registrarCadastros(registry);
    registrarRecebiveis(registry);
}

} // namespace tarvelune
