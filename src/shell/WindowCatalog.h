#pragma once

namespace tarvelune {

// Registers every window of the program by name in the window registry, with
// whether it runs the permission check. The one place where windows are
// registered; run once at program start (again is harmless).
void registrarJanelas();

} // namespace tarvelune
