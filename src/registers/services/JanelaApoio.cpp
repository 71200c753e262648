/*
 * Two helpers for the service windows: a numeric value field, and an Escape shortcut that closes
 * the window through fecharJanela.
 */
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

QLineEdit* novoCampoValor(const QString& nome, QWidget* pai)
{
    return novoCampo(nome, pai, {.maximo = 18, .numero = true});
}

void escapeFecha(QWidget* janela)
{
    auto* atalho = new QShortcut(QKeySequence(Qt::Key_Escape), janela);
    // The shortcut fires only while focus is in this window or one of its children, so Escape
    // pressed in another window does not close this one.
    atalho->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(atalho, &QShortcut::activated, janela, [janela] { fecharJanela(janela); });
}

} // namespace tarvelune::servicos
