/*
 * Turns a rule's Resultado into what the user sees: status-bar text, a field marked or approved,
 * or a dialog box chosen by the situation. The widget overload wraps its two widgets in a lookup
 * that ignores the name, then calls the central switch. mostrarGravacao adds the success text, and
 * for failures a status-bar line, before reaching the same switch. falhaInesperada builds a
 * failure whose text the switch later recognises, by its first line, as an unexpected error.
 */
#include "common/messages/MostrarResultado.h"

#include "common/checks/CheckCourse.h"
#include "common/messages/ErrorReport.h"
#include "common/messages/StatusMessage.h"
#include "common/messages/UserMessages.h"
#include "common/session/Session.h"
#include "common/sql/Statements.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QWidget>

namespace tarvelune {

namespace {

CampoNaTela localizado(const Resultado& resultado, const LocalizarCampo& localizar)
{
    // With no lookup, or with a result that names no field, the pointers in the returned
    // CampoNaTela are both null, so nothing is marked or approved.
    return localizar && !resultado.campo.isEmpty() ? localizar(resultado.campo) : CampoNaTela{};
}

} // namespace

Resultado falhaInesperada(const QString& descricao, const QString& procedimento, const QString& modulo)
{
    return Resultado::falhou(textoErroInesperado(descricao, procedimento, modulo), descricao);
}

bool mostrarResultado(const Resultado& resultado, const LocalizarCampo& localizar, const QString& sucesso)
{
    const CampoNaTela campo = localizado(resultado, localizar);
    switch (resultado.situacao) {
    case Situacao::Ok:
        if (campo.rotulo)
            aprovarCampo(campo.rotulo);
        if (!sucesso.isEmpty())
            gfExibirMensagemStatus(sucesso);
        return true;
    case Situacao::SemPermissao:
        dialogs().message(resultado.mensagem, tituloEmpresa(), DialogIcon::Error);
        return false;
    case Situacao::Recusado:
        // A refusal naming no field is told as a refusal of the whole operation. One naming a
        // field falls through into the duplicate handling below.
        if (resultado.campo.isEmpty()) {
            gfExibirMensagemStatus(resultado.mensagem);
            dialogs().message(resultado.mensagem, tituloUsuario(), DialogIcon::Information);
            return false;
        }
        [[fallthrough]];
    case Situacao::Duplicado:
        // The last argument is true only for Recusado, so a duplicate is marked without the extra
        // behaviour a refused check has.
        reprovarCampo(campo.campo, campo.rotulo, resultado.mensagem, sessao().nivelExperiencia,
                      resultado.situacao == Situacao::Recusado);
        return false;
    case Situacao::Falhou: {
        // An unexpected error speaks for the user, a failed write for the company.
        const bool inesperado = resultado.mensagem.startsWith(textoErroInesperado({}, {}, {}).section(u'\r', 0, 0));
        // A busy pointer left by the failed work must not outlive the box.
        if (inesperado && qobject_cast<QApplication*>(QCoreApplication::instance())) {
            // Override cursors stack, so each one is restored in turn until none is left.
            while (QApplication::overrideCursor())
                QApplication::restoreOverrideCursor();
        }
        dialogs().beep();
        dialogs().message(resultado.mensagem, inesperado ? tituloUsuario() : tituloEmpresa(), DialogIcon::Error);
        return false;
    }
    }
    // Reached only for a situacao value outside the cases above.
    return false;
}

bool mostrarResultado(const Resultado& resultado, QWidget* campo, QWidget* rotulo, const QString& sucesso)
{
    if (!campo && !rotulo)
        return mostrarResultado(resultado, LocalizarCampo{}, sucesso);
    Resultado noCampo = resultado;
    // Any non-empty name makes localizado call the lambda, which ignores it. "*" is set so a
    // refusal the rule gave without a field is still marked on the given widgets, instead of being
    // shown as a whole-operation refusal.
    if (noCampo.campo.isEmpty())
        noCampo.campo = QStringLiteral("*");
    return mostrarResultado(noCampo, [campo, rotulo](const QString&) { return CampoNaTela{campo, rotulo}; }, sucesso);
}

bool mostrarGravacao(const Resultado& resultado, QWidget* campo, QWidget* rotulo, bool exclusao)
{
    if (resultado.situacao == Situacao::Falhou) {
        Resultado falha = resultado;
        if (falha.mensagem.isEmpty())
            falha.mensagem = QStringLiteral("Erro na gravação do registro.");
        // Only the text up to the first line break goes to the status bar; the box below shows the
        // whole message.
        gfExibirMensagemStatus(falha.mensagem.section(u'\n', 0, 0));
        return mostrarResultado(falha, LocalizarCampo{}, QString());
    }
    return mostrarResultado(resultado, campo, rotulo, textoSucessoGravacao(exclusao));
}

} // namespace tarvelune
