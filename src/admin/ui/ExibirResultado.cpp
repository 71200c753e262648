#include "admin/ui/ExibirResultado.h"

#include "common/messages/MostrarResultado.h"
#include "common/session/Session.h"

namespace tarvelune::admin {

void exibirResultado(const Resultado& resultado, bool exclusao, QWidget* campo, QWidget* rotulo)
{
    // A refusal that guards access to the system is told in a box to everyone;
    // a duplicate marks its field as any other check.
    const bool marcarCampo = resultado.situacao == Situacao::Duplicado;
    mostrarGravacao(resultado, marcarCampo ? campo : nullptr, marcarCampo ? rotulo : nullptr, exclusao);
}

QString tituloSistemaEmUso()
{
    const QString titulo = sessao().tituloSistema;
    return titulo.isEmpty() ? QString::fromLatin1(Session::tituloSistemaPadrao) : titulo;
}

} // namespace tarvelune::admin
