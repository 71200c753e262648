/*
 * Builds push buttons and the right-aligned rows that hold them, and makes Enter press whichever
 * push button has the focus, through one event filter on the application object. novoBotao turns
 * auto-default off so Enter in a dialog does not fall to it. enterAcionaBotoes finds an earlier
 * filter by its object name, so only one is ever installed.
 */
#include "common/ui/Botao.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>

namespace tarvelune {

namespace {

class EnterAcionaBotao final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* tecla = static_cast<QKeyEvent*>(event);
        // Only plain Enter counts: with Shift, Ctrl or Alt held, the key passes on. The keypad
        // flag is masked off, so the numeric keypad's Enter counts too.
        if ((tecla->key() != Qt::Key_Return && tecla->key() != Qt::Key_Enter)
            || (tecla->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto* botao = qobject_cast<QPushButton*>(watched);
        // Key events go to the widget with the focus: the button is the one the clerk is on.
        if (!botao || !botao->isEnabled() || !botao->isVisible())
            return false;
        botao->click();
        return true;
    }
};

} // namespace

void enterAcionaBotoes()
{
    QCoreApplication* aplicacao = QCoreApplication::instance();
    // Returns when there is no application object, or when a filter named enterAcionaBotoes is
    // already among its direct children.
    if (!aplicacao || aplicacao->findChild<QObject*>(QStringLiteral("enterAcionaBotoes"), Qt::FindDirectChildrenOnly))
        return;
    auto* filtro = new EnterAcionaBotao(aplicacao);
    filtro->setObjectName(QStringLiteral("enterAcionaBotoes"));
    aplicacao->installEventFilter(filtro);
}

QPushButton* novoBotao(const QString& nome, const QString& legenda, QWidget* pai)
{
    auto* botao = new QPushButton(legenda, pai);
    botao->setObjectName(nome);
    botao->setAutoDefault(false);
    return botao;
}

QHBoxLayout* linhaDeBotoes(std::initializer_list<QPushButton*> botoes)
{
    auto* linha = new QHBoxLayout;
    // The stretch before the buttons pushes them to the right edge.
    linha->addStretch();
    for (QPushButton* botao : botoes)
        linha->addWidget(botao);
    return linha;
}

} // namespace tarvelune
