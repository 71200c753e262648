#include "registers/services/JanelaApoio.h"

#include "common/checks/CheckCourse.h"
#include "common/messages/StatusMessage.h"
#include "common/messages/UserMessages.h"
#include "common/session/Session.h"
#include "common/ui/FieldServices.h"
#include "platform/ui/Dialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QShortcut>

namespace tarvelune::servicos {

QPushButton* novoBotao(const QString& nome, const QString& legenda, QWidget* pai)
{
    auto* botao = new QPushButton(legenda, pai);
    botao->setObjectName(nome);
    botao->setAutoDefault(false);
    return botao;
}

QLabel* novoRotulo(const QString& nome, const QString& legenda, QWidget* pai)
{
    auto* rotulo = new QLabel(legenda, pai);
    rotulo->setObjectName(nome);
    return rotulo;
}

QLineEdit* novoCampoValor(const QString& nome, QWidget* pai)
{
    auto* campo = new QLineEdit(pai);
    campo->setObjectName(nome);
    campo->setAlignment(Qt::AlignRight);
    campo->setMaxLength(18);
    selecionarTextoAoFocar(campo);
    return campo;
}

void fecharJanela(QWidget* janela)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(janela->parentWidget()))
        sub->close();
    else
        janela->close();
}

void escapeFecha(QWidget* janela)
{
    auto* atalho = new QShortcut(QKeySequence(Qt::Key_Escape), janela);
    atalho->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(atalho, &QShortcut::activated, janela, [janela] { fecharJanela(janela); });
}

bool mostrarResultado(const Resultado& resultado, QWidget* campo, QWidget* rotulo)
{
    switch (resultado.situacao) {
    case Situacao::Ok:
        if (rotulo)
            aprovarCampo(rotulo);
        return true;
    case Situacao::SemPermissao:
        return false;
    case Situacao::Duplicado:
    case Situacao::Recusado:
    case Situacao::Falhou:
        if (resultado.mensagem.isEmpty())
            return false;
        if (campo && rotulo) {
            reprovarCampo(campo, rotulo, resultado.mensagem, sessao().nivelExperiencia,
                          resultado.situacao != Situacao::Duplicado);
        } else if (resultado.situacao == Situacao::Falhou) {
            dialogs().message(resultado.mensagem, tituloEmpresa(), DialogIcon::Error);
        } else {
            gfExibirMensagemStatus(resultado.mensagem);
            dialogs().message(resultado.mensagem, tituloUsuario(), DialogIcon::Information);
        }
        return false;
    }
    return false;
}

} // namespace tarvelune::servicos
