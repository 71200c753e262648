/*
 * Helpers for the work area's child windows. They size a window when it opens, from the size the
 * user left it at or else from its content, bounded to the area. Event filters parented to the
 * sub-window, and so deleted with it, close on Escape, undo maximising of fixed-size windows and
 * remember resized sizes. The file also cascades and tiles windows, closes windows back to the
 * company-data window, focuses the first field and chooses frame buttons. tamanhoFixo is the one
 * test of "fixed size" that all of these share.
 */
#include "shell/mainwindow/ChildWindows.h"
#include "shell/mainwindow/LugarJanelaPrincipal.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QStyle>
#include <QTabBar>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tarvelune {

namespace {

class EscapeCloses final : public QObject {
public:
    // Parented to the sub-window it filters, so it is deleted together with it.
    explicit EscapeCloses(QMdiSubWindow* sub) : QObject(sub), m_sub(sub) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Reaches the frame only when no field of the window took the key
        // (an open list closes itself with it first).
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape
            && static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
            // close() goes through the window's own close handling, and the key is consumed.
            m_sub->close();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QMdiSubWindow* m_sub;
};

// A window counts as fixed when its minimum and maximum sizes are equal, or when its layout uses
// SetFixedSize, as the login form's does.
bool tamanhoFixo(const QWidget* janela)
{
    if (janela->minimumSize() == janela->maximumSize())
        return true;
    const QLayout* layout = janela->layout();
    return layout && layout->sizeConstraint() == QLayout::SetFixedSize;
}

class TamanhoFixo final : public QObject {
public:
    explicit TamanhoFixo(QMdiSubWindow* sub) : QObject(sub), m_sub(sub) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Queued so that it runs after the work area has finished the state change; the state is
        // checked again because it may have changed by then.
        if (event->type() == QEvent::WindowStateChange && m_sub->isMaximized()) {
            // After the work area has finished with it.
            QMetaObject::invokeMethod(
                m_sub,
                [sub = m_sub] {
                    if (sub->isMaximized())
                        sub->showNormal();
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QMdiSubWindow* m_sub;
};

// Keeps the size the user gives the window: the last size it had while shown
// (not maximised or minimised), when it is not the one it opened at.
class GuardaTamanho final : public QObject {
public:
    GuardaTamanho(QMdiSubWindow* sub, QString nome)
        : QObject(sub), m_sub(sub), m_nome(std::move(nome))
    {
    }
    // Runs when the sub-window is deleted. It saves only if a shown size was seen and differs from
    // the first. For example, a window that opened at 400x300 and was dragged to 500x300 saves
    // 500x300, while one dragged back to 400x300 saves nothing.
    ~GuardaTamanho() override
    {
        if (m_inicial.isValid() && m_ultimo != m_inicial)
            guardarTamanhoJanela(m_nome, m_ultimo);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The inner widget's size, without the frame, is recorded, which is the content size that
        // dimensionarJanelaFilha reads back and adds the frame to.
        if (event->type() == QEvent::Resize && m_sub->isVisible() && m_sub->widget()
            && !(m_sub->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized))) {
            // The first size shown is the one it opened at.
            m_ultimo = m_sub->widget()->size();
            if (!m_inicial.isValid())
                m_inicial = m_ultimo;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QMdiSubWindow* m_sub;
    QString m_nome;
    QSize m_inicial;
    QSize m_ultimo;
};

} // namespace

QSize tamanhoDoConteudo(const QWidget* janela)
{
    QSize tamanho = janela->sizeHint();
    // A scroll area asks for at most a few dozen lines: what its page asks for beyond that is added.
    for (const QScrollArea* rolagem : janela->findChildren<QScrollArea*>()) {
        // Scroll areas without a page, with a page they do not resize, or hidden within the window
        // add nothing.
        if (!rolagem->widget() || !rolagem->widgetResizable() || !rolagem->isVisibleTo(janela))
            continue;
        bool dentroDeOutra = false;
        // Only outermost scroll areas are counted; one inside another is skipped.
        for (const QWidget* pai = rolagem->parentWidget(); pai && pai != janela; pai = pai->parentWidget())
            dentroDeOutra = dentroDeOutra || qobject_cast<const QScrollArea*>(pai);
        if (dentroDeOutra)
            continue;
        const int moldura = 2 * rolagem->frameWidth();
        const QSize pagina = rolagem->widget()->sizeHint().expandedTo(rolagem->widget()->minimumSizeHint())
                             + QSize(moldura, moldura);
        // Example: a page asking for 600 high inside a frame of width 1 needs 602, and a scroll
        // area hinting 300 adds 302 to the height. A page smaller than its area adds nothing,
        // because the difference is clamped at zero.
        tamanho += (pagina - rolagem->sizeHint()).expandedTo(QSize(0, 0));
    }
    tamanho = tamanho.expandedTo(janela->minimumSizeHint()).expandedTo(janela->minimumSize());
    // WA_Resized means the window was given a size explicitly, and that size becomes a floor.
    if (janela->testAttribute(Qt::WA_Resized))
        tamanho = tamanho.expandedTo(janela->size());
    // The maximum is applied last, so it wins over every minimum above.
    return tamanho.boundedTo(janela->maximumSize());
}

void dimensionarJanelaFilha(QMdiSubWindow* sub, const QString& nome)
{
    QWidget* janela = sub ? sub->widget() : nullptr;
    if (!janela || !sub->mdiArea())
        return;
    QSize tamanho = tamanhoDoConteudo(janela);
    // A stored size is used only for resizable windows, clamped between the minimum size hint and
    // the maximum size.
    if (!tamanhoFixo(janela)) {
        const QSize guardado = tamanhoGuardadoJanela(nome);
        if (guardado.isValid())
            tamanho = guardado.expandedTo(janela->minimumSizeHint()).boundedTo(janela->maximumSize());
    }
    // The frame: title bar and borders around the window.
    const QSize moldura = (sub->sizeHint() - janela->sizeHint()).expandedTo(QSize(0, 0));
    const QSize area = sub->mdiArea()->viewport()->size();
    // An empty viewport, one with no size yet, sets no bound. For example, content 800x600 plus a
    // frame of 10x30 in a 700x500 area opens at 700x500.
    const QSize inicial = area.isEmpty() ? tamanho + moldura : (tamanho + moldura).boundedTo(area);
    sub->resize(inicial);
    if (!tamanhoFixo(janela))
        sub->installEventFilter(new GuardaTamanho(sub, nome));
}

void organizarLadoALado(QMdiArea* area)
{
    if (!area)
        return;
    // Only visible, non-minimised windows take part, in creation order, which is also the order in
    // which cells are filled.
    QList<QMdiSubWindow*> janelas;
    for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder))
        if (sub->isVisible() && !sub->isMinimized())
            janelas.append(sub);
    if (janelas.isEmpty())
        return;
    // Restored before measuring, so the sizes read below are the normal ones.
    for (QMdiSubWindow* sub : std::as_const(janelas))
        if (sub->isMaximized())
            sub->showNormal();

    // What each window wants (its own size) and needs at least.
    struct Medida {
        QSize desejado;
        QSize minimo;
    };
    QList<Medida> medidas;
    for (QMdiSubWindow* sub : std::as_const(janelas)) {
        // A fixed window's current size is both what it wants and its minimum, so it is never
        // shrunk.
        if (sub->widget() && tamanhoFixo(sub->widget()))
            medidas.append({sub->size(), sub->size()});
        else
            medidas.append({sub->sizeHint(), sub->minimumSizeHint().expandedTo(sub->minimumSize())});
    }
    const qsizetype quantas = janelas.size();
    const QSize livre = area->viewport()->size();
    const auto celulaDe = [&livre, quantas](int colunas) {
        // Rows are rounded up. For example, 5 windows in 2 columns need 3 rows, so each cell is a
        // half of the width by a third of the height.
        const int linhas = int((quantas + colunas - 1) / colunas);
        return QSize(livre.width() / colunas, livre.height() / linhas);
    };
    const auto tamanhoNa = [](const Medida& m, const QSize& celula) {
        return m.desejado.boundedTo(celula).expandedTo(m.minimo);
    };
    // The grid in which the most windows fit their cells; of those, the one
    // that takes the least from the windows' own sizes; then the squarest.
    const int quadrado = int(std::ceil(std::sqrt(double(quantas))));
    int melhorColunas = 1;
    // Starting below zero makes the first column count always win the first comparison.
    qsizetype melhorCabem = -1;
    qint64 melhorPerda = 0;
    const auto maisQuadrado = [quadrado](int a, int b) { return std::abs(a - quadrado) < std::abs(b - quadrado); };
    for (int colunas = 1; colunas <= quantas; ++colunas) {
        const QSize celula = celulaDe(colunas);
        qsizetype cabem = 0;
        qint64 perda = 0;
        for (const Medida& m : std::as_const(medidas)) {
            const QSize t = tamanhoNa(m, celula);
            // A window counts as fitting only if its size, after the minimum is applied, stays
            // within the cell; a large minimum can push it past the cell.
            if (t.width() <= celula.width() && t.height() <= celula.height())
                ++cabem;
            // The loss is the area wanted minus the area given. It is summed over every window,
            // whether it fits or not.
            perda += qint64(m.desejado.width()) * m.desejado.height() - qint64(t.width()) * t.height();
        }
        if (cabem > melhorCabem || (cabem == melhorCabem && perda < melhorPerda)
            || (cabem == melhorCabem && perda == melhorPerda && maisQuadrado(colunas, melhorColunas))) {
            melhorColunas = colunas;
            melhorCabem = cabem;
            melhorPerda = perda;
        }
    }
    const QSize celula = celulaDe(melhorColunas);
    for (qsizetype i = 0; i < quantas; ++i) {
        const QSize tamanho = tamanhoNa(medidas.at(i), celula);
        // Cells are filled row by row. For example, with 3 columns, window index 4 goes to column
        // 1 of row 1.
        QPoint canto(int(i % melhorColunas) * celula.width(), int(i / melhorColunas) * celula.height());
        // A window larger than its cell stays inside the work area as far as it can.
        canto.setX(std::max(0, std::min(canto.x(), livre.width() - tamanho.width())));
        canto.setY(std::max(0, std::min(canto.y(), livre.height() - tamanho.height())));
        janelas.at(i)->setGeometry(QRect(canto, tamanho));
    }
}

void manterTamanhoFixo(QMdiSubWindow* sub)
{
    // Only fixed-size windows get the filter that undoes maximising.
    if (sub && sub->widget() && tamanhoFixo(sub->widget()))
        sub->installEventFilter(new TamanhoFixo(sub));
}

FechamentoJanelas fecharJanelasAteDadosEmpresa(QMdiArea* area)
{
    FechamentoJanelas feito;
    if (!area)
        return feito;
    const QString tituloDadosEmpresa = QString::fromUtf8(kTituloDadosEmpresa);
    const QList<QMdiSubWindow*> abertas = area->subWindowList(QMdiArea::CreationOrder);
    // Walks from the newest window to the oldest, so everything opened after the company-data
    // window closes first.
    for (auto it = abertas.crbegin(); it != abertas.crend(); ++it) {
        QMdiSubWindow* sub = *it;
        if (!sub->isVisible())
            continue; // already closed, waiting to be deleted
        // The caption is taken from the inner widget when there is one; the company-data window
        // and all windows older than it stay open.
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
    // Follows focus proxies to the widget that really takes the keys. It then accepts only
    // visible, enabled, Tab-focusable descendants of the window, and never a tab bar.
    const auto recebeTeclado = [janela](QWidget* w) {
        // A tab widget hands its focus on to its tab bar.
        while (w && w->focusProxy())
            w = w->focusProxy();
        return w && w != janela && janela->isAncestorOf(w) && w->isVisibleTo(janela) && w->isEnabled()
            && (w->focusPolicy() & Qt::TabFocus) && !qobject_cast<QTabBar*>(w);
    };
    // A field the window already focused itself takes precedence over the Tab order.
    QWidget* alvo = janela->focusWidget();
    if (!recebeTeclado(alvo))
        alvo = nullptr;
    // The focus chain is circular, so the walk stops when it comes back to the window.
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
    // A window that customises its own frame keeps only the buttons found in both sets. For
    // example, one with only the title and close hints gets no minimise or maximise button.
    if (proprias.testFlag(Qt::CustomizeWindowHint))
        botoes &= proprias;
    if (tamanhoFixo(janela))
        botoes &= ~Qt::WindowMaximizeButtonHint;
    // CustomizeWindowHint is always set, so only the buttons listed here appear.
    return Qt::SubWindow | Qt::CustomizeWindowHint | botoes;
}

void posicionarEmCascata(QMdiArea* area, QMdiSubWindow* nova)
{
    QMdiSubWindow* anterior = nullptr;
    const QList<QMdiSubWindow*> abertas = area->subWindowList(QMdiArea::CreationOrder);
    // The window to step from is the last one, in creation order, that is visible, neither
    // minimised nor maximised, and not the new one.
    for (QMdiSubWindow* sub : abertas) {
        if (sub != nova && sub->isVisible() && !sub->isMinimized() && !sub->isMaximized())
            anterior = sub;
    }
    if (!anterior)
        return;
    // The step is the title bar height plus 4 pixels.
    const int passo = nova->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, nova) + 4;
    QPoint ponto = anterior->pos() + QPoint(passo, passo);
    const QSize livre = area->viewport()->size();
    // Each axis wraps back to zero on its own, so a window can return to the left edge while still
    // stepping down.
    if (ponto.x() + nova->width() > livre.width())
        ponto.setX(0);
    if (ponto.y() + nova->height() > livre.height())
        ponto.setY(0);
    nova->move(ponto);
}

void escapeFechaJanela(QMdiSubWindow* sub)
{
    // A null sub-window is ignored; the filter is parented to the window and dies with it.
    if (sub)
        sub->installEventFilter(new EscapeCloses(sub));
}

} // namespace tarvelune
