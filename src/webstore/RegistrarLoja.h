#pragma once

namespace tarvelune {

class WindowRegistry;

// The web-store windows: the chooser, an item's web data, the item export
// and the sales import.
void registrarLoja(WindowRegistry& registro);

} // namespace tarvelune
