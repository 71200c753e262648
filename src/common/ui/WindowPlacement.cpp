/*
 * Computes where a window goes and moves it there. A window in an MDI sub-window is centred in the
 * work area's viewport, measured against the main window's height. Any other window is centred on
 * its screen's available geometry, falling back to the primary screen.
 */
#include "common/ui/WindowPlacement.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace tarvelune {

QPoint posicaoCentralizada(const QSize& janela, const QRect& area, int alturaReferencia, double fator)
{
    const int left = area.left() + (area.width() - janela.width()) / 2;
    // Example: a 400×300 window, an area at (0,0) 1000 wide, reference 800, factor 0.7. Left =
    // (1000-400)/2 = 300 and top = 0.7*(400-150) = 175. A window taller than the reference gives a
    // negative top, which is clamped to 0.
    const int top = static_cast<int>(fator * (alturaReferencia / 2.0 - janela.height() / 2.0));
    return {left, area.top() + std::max(0, top)};
}

void gfCentralizarTela(QWidget* janela)
{
    if (!janela)
        return;
    // A child window of the main window lives in a sub-window of its work area.
    QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(janela);
    if (!sub)
        sub = qobject_cast<QMdiSubWindow*>(janela->parentWidget());
    // A sub-window not yet in an area falls through to screen placement.
    if (sub && sub->mdiArea()) {
        QMdiArea* area = sub->mdiArea();
        const QRect client = area->viewport()->rect();
        sub->move(posicaoCentralizada(sub->size(), client, area->window()->height(), kFatorJanelaFilha));
        return;
    }
    QWidget* window = janela->window();
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    window->move(posicaoCentralizada(window->frameGeometry().size(), available, available.height(),
                                     kFatorJanelaSolta));
}

} // namespace tarvelune
