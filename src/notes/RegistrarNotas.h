#pragma once

namespace tarvelune {

class WindowRegistry;

// Registers the windows of the fiscal notes by name ("frmCNF"). The paper,
// shift and details windows are opened by the layout window itself, for its
// note type and under its permission.
void registrarJanelasNotas(WindowRegistry& registro);

} // namespace tarvelune
