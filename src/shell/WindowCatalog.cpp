#include "shell/WindowCatalog.h"

#include "common/ui/WindowRegistry.h"
#include "platform/printing/frmSelImpr.h"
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

}

} // namespace tarvelune
