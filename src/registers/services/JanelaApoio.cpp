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

} // namespace tarvelune::servicos
