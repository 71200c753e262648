#pragma once
#include "common/domain/CodigosDominio.h"

#include <QString>

namespace tarvelune {

// Who a box speaks for: the user for validations, questions and unexpected
// errors; the company for the results of writes and for the login.
QString tituloUsuario();
QString tituloEmpresa();

// Experience levels of PessoaUsuario.NivelExperiencia, as the stored numbers.

// A validation failure or guidance: always in the status bar; for a beginner
// also in a box with the information icon and the user name as title.
void exibirOrientacao(const QString& texto, NivelExperiencia nivel);

// A confirmation ("Confirma a gravação ?"): Yes and No, question icon, user
// name as title. True for Yes.
bool confirmar(const QString& texto);

} // namespace tarvelune
