#include "shell/mainwindow/ChildWindows.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QTabBar>

namespace tarvelune {

namespace {

class EscapeCloses final : public QObject {
public:
    explicit EscapeCloses(QMdiSubWindow* sub) : QObject(sub), m_sub(sub) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Reaches the frame only when no field of the window took the key
        // (an open list closes itself with it first).
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape
            && static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
            m_sub->close();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QMdiSubWindow* m_sub;
};

bool tamanhoFixo(const QWidget* janela)
{
    if (janela->minimumSize() == janela->maximumSize())
        return true;
    const QLayout* layout = janela->layout();
    return layout && layout->sizeConstraint() == QLayout::SetFixedSize;
}

} // namespace

FechamentoJanelas fecharJanelasAteDadosEmpresa(QMdiArea* area)
{
    FechamentoJanelas feito;
    if (!area)
        return feito;
    const QString tituloDadosEmpresa = QString::fromUtf8(kTituloDadosEmpresa);
    const QList<QMdiSubWindow*> abertas = area->subWindowList(QMdiArea::CreationOrder);
    for (auto it = abertas.crbegin(); it != abertas.crend(); ++it) {
        QMdiSubWindow* sub = *it;
        if (!sub->isVisible())
            continue; // already closed, waiting to be deleted
        const QString titulo = sub->widget() ? sub->widget()->windowTitle() : sub->windowTitle();
        if (titulo == tituloDadosEmpresa)
            break;
        // A window that keeps itself open (unsaved work it asked about) keeps
        // the ones opened before it open too.
        if (!sub->close()) {
            feito.recusada = true;
            break;
        }
        ++feito.fechadas;
    }
    return feito;
}

void focarPrimeiroCampo(QWidget* janela)
{
    if (!janela)
        return;
    const auto recebeTeclado = [janela](QWidget* w) {
        // A tab widget hands its focus on to its tab bar.
        while (w && w->focusProxy())
            w = w->focusProxy();
        return w && w != janela && janela->isAncestorOf(w) && w->isVisibleTo(janela) && w->isEnabled()
            && (w->focusPolicy() & Qt::TabFocus) && !qobject_cast<QTabBar*>(w);
    };
    QWidget* alvo = janela->focusWidget();
    if (!recebeTeclado(alvo))
        alvo = nullptr;
    for (QWidget* w = janela->nextInFocusChain(); !alvo && w && w != janela; w = w->nextInFocusChain()) {
        if (recebeTeclado(w))
            alvo = w;
    }
    (alvo ? alvo : janela)->setFocus(Qt::TabFocusReason);
}

Qt::WindowFlags molduraDaJanelaFilha(const QWidget* janela)
{
    Qt::WindowFlags botoes = Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                           | Qt::WindowCloseButtonHint;
    const Qt::WindowFlags proprias = janela->windowFlags();
    if (proprias.testFlag(Qt::CustomizeWindowHint))
        botoes &= proprias;
    if (tamanhoFixo(janela))
        botoes &= ~Qt::WindowMaximizeButtonHint;
    return Qt::SubWindow | Qt::CustomizeWindowHint | botoes;
}

void posicionarEmCascata(QMdiArea* area, QMdiSubWindow* nova)
{
    QMdiSubWindow* anterior = nullptr;
    const QList<QMdiSubWindow*> abertas = area->subWindowList(QMdiArea::CreationOrder);
    for (QMdiSubWindow* sub : abertas) {
        if (sub != nova && sub->isVisible() && !sub->isMinimized() && !sub->isMaximized())
            anterior = sub;
    }
    if (!anterior)
        return;
    const int passo = nova->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, nova) + 4;
    QPoint ponto = anterior->pos() + QPoint(passo, passo);
    const QSize livre = area->viewport()->size();
    if (ponto.x() + nova->width() > livre.width())
        ponto.setX(0);
    if (ponto.y() + nova->height() > livre.height())
        ponto.setY(0);
    nova->move(ponto);
}

void escapeFechaJanela(QMdiSubWindow* sub)
{
    if (sub)
        sub->installEventFilter(new EscapeCloses(sub));
}

} // namespace tarvelune
