#pragma once

namespace tarvelune {

class WindowRegistry;

// Registers the windows of the sales and service transactions by name.
void registrarTransacoes(WindowRegistry& registro);

} // namespace tarvelune
