#pragma once

namespace tarvelune {

class WindowRegistry;

// Registers the windows of the fiscal notes by name: "frmCNF", and the paper,
// shift and details windows it opens for its note type ("frmPNF", "frmANF",
// "frmDNF", with ParametrosLayoutNota).
void registrarJanelasNotas(WindowRegistry& registro);

} // namespace tarvelune
