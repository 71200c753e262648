#pragma once
#include "common/domain/CodigosDominio.h"


class QWidget;

namespace tarvelune::pessoas {

// The document field's check: the digits typed (the mask's punctuation left
// out) make a CPF or CNPJ with right check digits. On failure the course of
// the field checks: "O campo "C.P.F." está inválido.", the label red, the focus.
bool verificarDocumento(QWidget* campo, QWidget* rotulo, NivelExperiencia nivel);

} // namespace tarvelune::pessoas
