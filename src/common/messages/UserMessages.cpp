/*
 * Thin helpers over the session and the dialogs service: box titles from the session's user and
 * company names, guidance that reaches a box only for a beginner, and a yes/no question.
 */
#include "common/messages/UserMessages.h"

#include "common/messages/StatusMessage.h"
#include "common/session/Session.h"
#include "platform/ui/Dialogs.h"

namespace tarvelune {

QString tituloUsuario()
{
    return sessao().nomeUsuario;
}

QString tituloEmpresa()
{
    return sessao().nomeEmpresa;
}

void exibirOrientacao(const QString& texto, NivelExperiencia nivel)
{
    gfExibirMensagemStatus(texto);
    if (nivel == NivelExperiencia::Iniciante)
        dialogs().message(texto, tituloUsuario(), DialogIcon::Information);
}

bool confirmar(const QString& texto)
{
    return dialogs().ask(texto, tituloUsuario());
}

} // namespace tarvelune
