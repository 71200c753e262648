#pragma once

namespace tarvelune {

class WindowRegistry;

// The services window by its name.
void registrarServicos(WindowRegistry& registro);

} // namespace tarvelune
