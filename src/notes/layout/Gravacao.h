#pragma once
#include "platform/db/SqlStatement.h"

#include <QList>

namespace tarvelune::notas {

// How a save of the layout windows ended. The refusal and the database's
// error have been shown to the user by the statement runner already.
enum class Gravacao { Feita, Recusada, Falhou };

// Runs the statements in one database transaction under the window's write
// permission: all or none.
Gravacao gravarTudo(const QList<SqlStatement>& comandos, int permissao);

} // namespace tarvelune::notas
