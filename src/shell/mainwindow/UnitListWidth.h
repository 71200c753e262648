#pragma once

class QComboBox;

namespace tarvelune {

// Keeps every entry of the unit list readable as a whole ("name - CNPJ"):
// the closed list is never narrower than its longest entry (the toolbar then
// moves its buttons into its overflow menu instead of cutting the list), and
// the dropped-down list is as wide as that entry. Follows the entries as the
// list is filled again.
void mostrarEntradasInteiras(QComboBox* lista);

} // namespace tarvelune
