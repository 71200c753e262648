#pragma once
#include "common/outcome/Resultado.h"
#include "platform/db/SqlStatement.h"

#include <QList>

namespace tarvelune::notas {

// Runs the statements in one database transaction under the window's write
// permission: all or none. Ok, SemPermissao or Falhou; the statement runner
// has shown the refusal or the database's error already.
Resultado gravarTudo(const QList<SqlStatement>& comandos, int permissao);

} // namespace tarvelune::notas
