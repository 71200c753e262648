/*
 * Gives the two refusal texts shown when the user's group may not write or delete records.
 */
#include "admin/users/Administradores.h"

namespace tarvelune::admin {

QString mensagemGravacaoNaoPermitida()
{
    return QStringLiteral("Gravação de Registros não permitida para este Grupo de Usuários");
}

QString mensagemExclusaoNaoPermitida()
{
    return QStringLiteral("Exclusão de Registros não permitida para este Grupo de Usuários");
}

} // namespace tarvelune::admin
