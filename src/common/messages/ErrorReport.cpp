/*
 * Reports unexpected errors to the user. gfTratarErro clears the busy pointers, beeps, and shows
 * the message built by textoErroInesperado under the session's user name. executarProtegido runs a
 * body and turns any exception into that same report.
 */
#include "common/messages/ErrorReport.h"

#include "common/session/Session.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QWidget>

#include <exception>

namespace tarvelune {

QString textoErroInesperado(const QString& descricao, const QString& procedimento, const QString& modulo)
{
    // The parts are separated by carriage returns, with an empty line before the function and
    // before the description.
    return QStringLiteral("Informe esta mensagem de erro para a Zelvarin: ") + QStringLiteral("\r\r")
        + QStringLiteral("Função: ") + procedimento + u'\r' + QStringLiteral("Módulo: ") + modulo
        + QStringLiteral("\r\r") + descricao;
}

bool gfTratarErro(const QString& descricao, QWidget* janela, const QString& procedimento, const QString& modulo)
{
    if (janela)
        janela->unsetCursor();
    // A busy pointer left by the failed procedure must not outlive the box.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }
    dialogs().beep();
    dialogs().message(textoErroInesperado(descricao, procedimento, modulo), sessao().nomeUsuario, DialogIcon::Error);
    // Always false, so a caller can return its result as its own failure.
    return false;
}

bool executarProtegido(const QString& procedimento, const QString& modulo, QWidget* janela,
                       const std::function<bool()>& corpo)
{
    try {
        // The body's own result passes through when it throws nothing.
        return corpo();
    } catch (const std::exception& error) {
        return gfTratarErro(QString::fromUtf8(error.what()), janela, procedimento, modulo);
    } catch (...) {
        return gfTratarErro(QStringLiteral("Erro desconhecido."), janela, procedimento, modulo);
    }
}

} // namespace tarvelune
