/*
 * Adds the password window to the window registry with its factory and free access.
 */
#include "shell/login/LoginWindows.h"

#include "common/ui/NomesJanelas.h"
#include "common/ui/WindowRegistry.h"
#include "shell/login/frmasenh.h"

namespace tarvelune {

void registrarJanelasLogin()
{
    WindowRegistry::instance().add(
        janelas::frmasenh, [] { return new frmasenh; }, Acesso::Livre);
}

} // namespace tarvelune
