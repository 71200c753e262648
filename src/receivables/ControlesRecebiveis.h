#pragma once
#include "common/ui/Formulario.h"

#include <QString>

class QComboBox;
class QWidget;

namespace tarvelune::recebiveis {

// The controls the bank and account windows build alike, named (objectName)
// so that tests and the keyboard wiring find them; labels and fields are the
// common ones (Formulario.h), their text fields moving on with Enter.

// The list of the records (cmbDescricao): pick one, or type a new one of at
// most `maximo` characters.
QComboBox* novaListaRegistros(int maximo, int larguraMinima, QWidget* pai);

} // namespace tarvelune::recebiveis
