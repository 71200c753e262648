#pragma once

namespace tarvelune {

class WindowRegistry;

// The municipal service invoice windows: the RPS issue and the batch file.
void registrarJanelasRPS(WindowRegistry& registro);

} // namespace tarvelune
