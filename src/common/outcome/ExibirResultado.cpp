/*
 * Turns a rule's Resultado into what the user sees: each Situacao gets its own mix of marked
 * field, status bar, beep and message box, and only Ok returns true.
 */
#include "common/outcome/ExibirResultado.h"

#include "common/checks/CheckCourse.h"
#include "common/messages/StatusMessage.h"
#include "common/messages/UserMessages.h"
#include "common/session/Session.h"
#include "platform/ui/Dialogs.h"

namespace tarvelune {

bool exibirResultado(const Resultado& r, QWidget* campo, QWidget* rotulo, const QString& sucesso)
{
    switch (r.situacao) {
    case Situacao::Ok:
        if (rotulo)
            aprovarCampo(rotulo);
        gfExibirMensagemStatus(sucesso);
        return true;
    case Situacao::Recusado:
    case Situacao::Duplicado:
        // A refusal tied to a field is shown on that field; with neither widget given, the user
        // gets a beep, the status bar and an information box instead.
        if (campo || rotulo) {
            reprovarCampo(campo, rotulo, r.mensagem, sessao().nivelExperiencia, true);
        } else {
            dialogs().beep();
            gfExibirMensagemStatus(r.mensagem);
            dialogs().message(r.mensagem, tituloUsuario(), DialogIcon::Information);
        }
        return false;
    case Situacao::SemPermissao:
        dialogs().message(r.mensagem, tituloEmpresa(), DialogIcon::Error);
        return false;
    case Situacao::Falhou: {
        // An empty failure message falls back to the save error text; the engine's detail goes
        // only in the box, on a line after it.
        const QString texto = r.mensagem.isEmpty() ? QStringLiteral("Erro na gravação do registro.") : r.mensagem;
        gfExibirMensagemStatus(texto);
        dialogs().message(texto + (r.detalhe.isEmpty() ? QString() : QStringLiteral("\n") + r.detalhe), tituloEmpresa(),
                          DialogIcon::Error);
        return false;
    }
    }
    return false;
}

} // namespace tarvelune
