#pragma once

namespace tarvelune {

class WindowRegistry;

// Registers every register window by its name ("frmmarca", "frmNatur", ...),
// so that menus and other subsystems open them through the registry.
void registrarCadastros(WindowRegistry& registro);

} // namespace tarvelune
