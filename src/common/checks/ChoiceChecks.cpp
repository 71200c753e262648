// Checks that a record was chosen from a list, with the offer to register one.
#include "common/checks/CheckCourse.h"
#include "common/checks/FieldChecks.h"
#include "common/messages/StatusMessage.h"
#include "common/messages/UserMessages.h"
#include "common/ui/FieldValues.h"
#include "common/ui/WindowRegistry.h"
#include "platform/ui/Dialogs.h"

#include <QAbstractButton>
#include <QComboBox>

namespace tarvelune {

namespace {

bool reprovarEscolha(QWidget* campo, QWidget* rotulo, NivelExperiencia nivel, const CadastroOferecido& cadastro)
{
    const QString caption = legendaRotulo(rotulo);
    const QString message =
        QStringLiteral("O campo ") + legendaEntreAspas(rotulo) + QStringLiteral(" precisa ser escolhido na lista.");
    if (nivel != NivelExperiencia::Iniciante || cadastro.vazio())
        return reprovarCampo(campo, rotulo, message, nivel, true);

    // The beginner gets the box, then the offer; the focus waits for the answer.
    reprovarCampo(nullptr, rotulo, message, nivel, true);
    if (dialogs().ask(QStringLiteral("Deseja acessar a Tela de ") + caption + QStringLiteral(" agora?"),
                      tituloUsuario())) {
        cadastro.abrir();
        return false;
    }
    if (campo)
        campo->setFocus(Qt::OtherFocusReason);
    return false;
}

} // namespace

void CadastroOferecido::abrir() const
{
    if (m_botao)
        m_botao->click();
    else if (!m_janela.isEmpty())
        WindowRegistry::instance().open(m_janela);
}

bool gfCampoEscolhido(QWidget* campo, QWidget* rotulo, NivelExperiencia nivel, const CadastroOferecido& cadastro)
{
    gfExibirMensagemStatus(QString());
    if (tagCampoId(campo) != 0)
        return aprovarCampo(rotulo);
    return reprovarEscolha(campo, rotulo, nivel, cadastro);
}

bool gfComboEscolhido(QComboBox* lista, QWidget* rotulo, NivelExperiencia nivel, const CadastroOferecido& cadastro)
{
    gfExibirMensagemStatus(QString());
    bool chosen = lista && lista->currentIndex() >= 0;
    // Typing over an editable list's text leaves no entry chosen.
    if (chosen && lista->isEditable() && lista->currentText() != lista->itemText(lista->currentIndex()))
        chosen = false;
    if (chosen)
        return aprovarCampo(rotulo);
    return reprovarEscolha(lista, rotulo, nivel, cadastro);
}

} // namespace tarvelune
