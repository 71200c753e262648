#pragma once

namespace tarvelune {

class WindowRegistry;

// The price-table windows and the two price lists by their names.
void registrarPrecos(WindowRegistry& registro);

} // namespace tarvelune
