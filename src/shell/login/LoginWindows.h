#pragma once

namespace tarvelune {

// Registers the password window ("frmasenh") in the window registry; it runs
// no permission check.
void registrarJanelasLogin();

} // namespace tarvelune
