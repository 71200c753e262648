#pragma once

namespace tarvelune {

class WindowRegistry;

// Registers the administration windows by name: groups, users, backup,
// company parameters and the about window.
void registrarAdministracao(WindowRegistry& registro);

} // namespace tarvelune
