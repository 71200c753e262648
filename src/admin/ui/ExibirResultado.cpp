#include "admin/ui/ExibirResultado.h"

#include "common/outcome/ExibirResultado.h"
#include "common/session/Session.h"

namespace tarvelune::admin {

void exibirResultado(const Resultado& resultado, bool exclusao, QWidget* campo, QWidget* rotulo)
{
    const QString sucesso = exclusao ? QStringLiteral("Exclusão efetuada com êxito.")
                                     : QStringLiteral("Gravação efetuada com êxito.");
    // A refusal that guards access to the system is told in a box to everyone;
    // a duplicate marks its field as any other check.
    const bool marcarCampo = resultado.situacao == Situacao::Duplicado;
    tarvelune::exibirResultado(resultado, marcarCampo ? campo : nullptr, marcarCampo ? rotulo : nullptr, sucesso);
}

QString tituloSistemaEmUso()
{
    const QString titulo = sessao().tituloSistema;
    return titulo.isEmpty() ? QString::fromLatin1(Session::tituloSistemaPadrao) : titulo;
}

} // namespace tarvelune::admin
