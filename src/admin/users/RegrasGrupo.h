#pragma once
#include "admin/users/Administradores.h"
#include "common/outcome/Resultado.h"
#include "common/session/ContextoOperacao.h"

namespace tarvelune {
class Database;
}

namespace tarvelune::admin {

// Deletes a user group with its window and unit permissions, in one
// transaction. Refused for the administrators' group, for the working user's
// own group and for a group that still has users (they could no longer log
// in to anything).
Resultado excluirGrupo(qint64 grupo, const ContextoOperacao& contexto);

// The administrators' group is shown but never changed.
Resultado podeAlterarGrupo(qint64 grupo);

} // namespace tarvelune::admin
