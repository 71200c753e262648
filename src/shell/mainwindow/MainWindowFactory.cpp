/*
 * Builds the main window, runs its loading and either shows it after login or hands it to the
 * window registry under its registry name. Both paths use the same builder, so they load and
 * maximise the window in the same way. When the loading fails, the window is deleted and nullptr
 * is returned.
 */
#include "shell/mainwindow/MainWindowFactory.h"

#include "common/ui/NomesJanelas.h"
#include "common/ui/WindowRegistry.h"
#include "shell/WindowCatalog.h"
#include "shell/mainwindow/frmMDI.h"

namespace tarvelune {

namespace {

frmMDI* criarJanelaPrincipal()
{
    auto* janela = new frmMDI;
    // Nothing else holds the window yet, so when its loading fails it is deleted here and no
    // half-loaded window is left behind.
    if (!janela->msCarregar()) {
        delete janela;
        return nullptr;
    }
    // This is set only after a successful load, so the failure path above deletes the window
    // itself; from here on, closing the window destroys it.
    janela->setAttribute(Qt::WA_DeleteOnClose);
    // The first time on this computer the program takes the whole screen.
    if (!janela->lugarRestaurado())
        janela->setWindowState(janela->windowState() | Qt::WindowMaximized);
    return janela;
}

} // namespace

QWidget* abrirJanelaPrincipal()
{
    // Registration runs before the main window is built and loaded.
    registrarJanelas();
    frmMDI* janela = criarJanelaPrincipal();
    if (janela)
        janela->show();
    return janela;
}

void registrarJanelaPrincipal()
{
    WindowRegistry::instance().add(janelas::frmMDI, [] { return criarJanelaPrincipal(); }, Acesso::Livre);
}

} // namespace tarvelune
