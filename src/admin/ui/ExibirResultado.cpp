#include "admin/ui/ExibirResultado.h"

#include "common/checks/CheckCourse.h"
#include "common/messages/StatusMessage.h"
#include "common/messages/UserMessages.h"
#include "common/session/Session.h"
#include "platform/ui/Dialogs.h"

namespace tarvelune::admin {

void exibirResultado(const Resultado& resultado, bool exclusao, QWidget* campo, QWidget* rotulo)
{
    switch (resultado.situacao) {
    case Situacao::Ok:
        gfExibirMensagemStatus(exclusao ? QStringLiteral("Exclusão efetuada com êxito.")
                                        : QStringLiteral("Gravação efetuada com êxito."));
        return;
    case Situacao::SemPermissao:
        dialogs().message(resultado.mensagem, tituloEmpresa(), DialogIcon::Error);
        return;
    case Situacao::Duplicado:
        if (campo && rotulo) {
            reprovarCampo(campo, rotulo, resultado.mensagem, sessao().nivelExperiencia, false);
            return;
        }
        break;
    case Situacao::Recusado:
        if (campo && rotulo) {
            reprovarCampo(campo, rotulo, resultado.mensagem, kNivelIniciante, false);
            return;
        }
        gfExibirMensagemStatus(resultado.mensagem);
        dialogs().message(resultado.mensagem, tituloUsuario(), DialogIcon::Information);
        return;
    case Situacao::Falhou:
        dialogs().beep();
        dialogs().message(resultado.detalhe.isEmpty() ? resultado.mensagem
                                                      : resultado.mensagem + u'\r' + resultado.detalhe,
                          tituloUsuario(), DialogIcon::Error);
        return;
    }
    exibirOrientacao(resultado.mensagem, sessao().nivelExperiencia);
}

QString tituloSistemaEmUso()
{
    const QString titulo = sessao().tituloSistema;
    return titulo.isEmpty() ? QString::fromLatin1(Session::tituloSistemaPadrao) : titulo;
}

} // namespace tarvelune::admin
