#pragma once
#include "common/domain/CodigosDominio.h"
#include <optional>

class QLineEdit;
class QWidget;

namespace tarvelune::notas {

// A field of whole twips, points or counts: informed, numeric (Brazilian
// notation) and without decimals; the failure course of the field checks.
bool campoInteiro(QLineEdit* campo, QWidget* rotulo, NivelExperiencia nivel);
// The same when the field may be left empty.
bool campoInteiroOpcional(QLineEdit* campo, QWidget* rotulo, NivelExperiencia nivel);

// The field's whole number; nothing when it is empty or not a whole number.
std::optional<int> inteiroDe(const QLineEdit* campo);

} // namespace tarvelune::notas
