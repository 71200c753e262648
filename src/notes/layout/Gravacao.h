#pragma once
#include "common/outcome/Resultado.h"
#include "common/session/ContextoOperacao.h"
#include "platform/db/SqlStatement.h"

#include <QList>

namespace tarvelune::notas {

// Runs the statements as one document on the context's connection, under its
// permission: all or none. Ok, SemPermissao or Falhou; shows nothing. No
// statements: Ok, nothing asked.
Resultado gravarTudo(const QList<SqlStatement>& comandos, const ContextoOperacao& contexto);

} // namespace tarvelune::notas
