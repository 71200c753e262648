/*
 * Tracks unsaved edits on a screen by reading the current values of the input widgets under its
 * registered roots into a list of strings, skipping any subtree marked as outside the record. An
 * event filter parented to the window intercepts its close and asks the user for confirmation
 * while the supplied callback reports changes. AlteracoesPendentes::perguntarAoFechar connects the
 * two through temAlteracoes.
 */
#include "common/ui/AlteracoesPendentes.h"

#include "common/messages/UserMessages.h"
#include "platform/ui/Dialogs.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace tarvelune {

namespace {

const char* const kForaDoRegistro = "foraDoRegistro";

// True when the field or any ancestor carries the property set by marcarForaDoRegistro, so marking
// one container leaves out every widget inside it.
bool foraDoRegistro(const QWidget* campo)
{
    for (const QWidget* w = campo; w; w = w->parentWidget())
        if (w->property(kForaDoRegistro).toBool())
            return true;
    return false;
}

// Sees the window's close before the window does.
class PerguntaAoFechar : public QObject {
public:
    // Parented to the window, so the filter is destroyed along with it.
    PerguntaAoFechar(QWidget* janela, std::function<bool()> alterada)
        : QObject(janela)
        , m_alterada(std::move(alterada))
    {
    }

protected:
    // Ignoring the Close event and returning true keeps the window open. Events for other objects,
    // and closes with no changes or with the user's consent, pass through.
    bool eventFilter(QObject* alvo, QEvent* evento) override
    {
        if (evento->type() == QEvent::Close && alvo == parent() && m_alterada()
            && !confirmarFechamentoSemGravar(static_cast<QWidget*>(alvo))) {
            evento->ignore();
            return true;
        }
        return false;
    }

private:
    std::function<bool()> m_alterada;
};

} // namespace

void perguntarAoFechar(QWidget* janela, std::function<bool()> alterada)
{
    janela->installEventFilter(new PerguntaAoFechar(janela, std::move(alterada)));
}

void AlteracoesPendentes::perguntarAoFechar(QWidget* janela)
{
    tarvelune::perguntarAoFechar(janela, [this] { return temAlteracoes(); });
}

void marcarForaDoRegistro(QWidget* parte)
{
    parte->setProperty(kForaDoRegistro, true);
}

void AlteracoesPendentes::definirRaizes(const QList<QWidget*>& raizes)
{
    // Null roots are dropped. Roots are held through QPointer, so a root destroyed later is
    // skipped when the state is read.
    m_raizes.clear();
    for (QWidget* raiz : raizes)
        if (raiz)
            m_raizes.append(raiz);
}

QStringList AlteracoesPendentes::estado() const
{
    // One string per contributing field, in findChildren order. Read-only editors and buttons that
    // cannot be checked add nothing, so they never count as edits.
    QStringList valores;
    QList<QWidget*> campos;
    for (const QPointer<QWidget>& raiz : m_raizes)
        if (raiz)
            campos += raiz->findChildren<QWidget*>();
    for (const QWidget* campo : campos) {
        if (foraDoRegistro(campo))
            continue;
        if (const auto* lista = qobject_cast<const QComboBox*>(campo)) {
            valores.append(lista->currentText());
        } else if (const auto* texto = qobject_cast<const QLineEdit*>(campo)) {
            // An editable list's own line is read through the list.
            if (!texto->isReadOnly() && !qobject_cast<const QComboBox*>(texto->parentWidget()))
                valores.append(texto->text());
        } else if (const auto* botao = qobject_cast<const QAbstractButton*>(campo)) {
            if (botao->isCheckable())
                valores.append(botao->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        } else if (const auto* numero = qobject_cast<const QAbstractSpinBox*>(campo)) {
            if (!numero->isReadOnly())
                valores.append(numero->text());
        } else if (const auto* nota = qobject_cast<const QPlainTextEdit*>(campo)) {
            if (!nota->isReadOnly())
                valores.append(nota->toPlainText());
        } else if (const auto* memo = qobject_cast<const QTextEdit*>(campo)) {
            if (!memo->isReadOnly())
                valores.append(memo->toPlainText());
        }
    }
    return valores;
}

bool confirmarFechamentoSemGravar(const QWidget* janela)
{
    // No is the default answer, so the safe choice is to keep the window open.
    return dialogs().ask(QStringLiteral("A tela ") + janela->windowTitle().trimmed()
                             + QStringLiteral(" tem alterações não gravadas. Deseja fechá-la sem gravar?"),
                         tituloUsuario(), DialogAnswer::No);
}

} // namespace tarvelune
