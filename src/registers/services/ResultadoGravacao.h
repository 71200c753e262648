#pragma once
#include "common/outcome/Resultado.h"

namespace tarvelune::servicos {

// The outcome of a write that went through the statement runner (which has
// already shown a refusal or a database error): Ok with the key, SemPermissao
// when the window may not write, Falhou otherwise.
Resultado resultadoDaGravacao(int codigo, int permissao, qint64 id = 0);

inline const QString kRegistroJaExiste = QStringLiteral("Registro já existe no banco de dados central.");

} // namespace tarvelune::servicos
