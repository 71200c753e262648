#pragma once

namespace tarvelune {

class WindowRegistry;

// Registers the stock-item windows: the items register, the item value
// update, the item pickers and the per-party item discounts.
void registrarItens(WindowRegistry& registro);

} // namespace tarvelune
