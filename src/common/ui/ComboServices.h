#pragma once
#include <QString>

class QComboBox;

namespace tarvelune {

// Selects the first entry whose trimmed text equals the trimmed name; when
// none does, the last entry ends up selected (as walking the list to its end
// leaves it). True when the name was found.
bool gfPosicionarComboTexto(QComboBox* lista, const QString& nome);

// Adds the current printer's font names, in the printer's order, without
// clearing the list first.
void gfMontarComboFontes(QComboBox* lista);

} // namespace tarvelune
