#pragma once

class QWidget;

namespace tarvelune {

// Opens the main window after a successful login: builds it, runs its loading
// (company parameters on first start, the unit list, the experience window,
// menus for the company's activities) and shows it. It lives until the
// program ends. nullptr when the loading ended the program (no operational
// unit for the user's group, or the user left the experience window).
// The same window opens by registry name "frmMDI".
QWidget* abrirJanelaPrincipal();

// Registers the main window under the name "frmMDI" (its loading runs as it opens).
void registrarJanelaPrincipal();

} // namespace tarvelune
