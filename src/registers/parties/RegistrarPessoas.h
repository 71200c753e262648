#pragma once

namespace tarvelune {
class WindowRegistry;
}

namespace tarvelune::pessoas {

// The party window (both modes), its search window, payment conditions and employees.
void registrarPessoas(WindowRegistry& registro);

} // namespace tarvelune::pessoas
