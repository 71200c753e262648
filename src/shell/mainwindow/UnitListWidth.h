#pragma once

class QComboBox;

namespace tarvelune {

// Keeps the unit list readable without pushing the toolbar's buttons into
// its overflow menu: dropped down, the list is as wide as its longest entry
// ("name - CNPJ"), so every entry shows whole; closed, it takes the room the
// toolbar leaves, up to its chosen entry whole and never below a couple of
// dozen characters. Follows the entries and the choice as they change.
void mostrarEntradasInteiras(QComboBox* lista);

} // namespace tarvelune
