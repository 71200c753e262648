/*
 * Builds the "Janelas" menu: two arrangement actions and a separator are made once, and the
 * entries for open child windows below them are thrown away and rebuilt each time the menu is
 * about to show. That way captions, numbering and the tick on the active window follow the work
 * area as it is when the menu opens. Each entry keeps a guarded pointer to its sub-window;
 * choosing it brings that window back from minimized and makes it active.
 */
#include "shell/mainwindow/WindowsMenu.h"

#include "shell/mainwindow/ChildWindows.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>

namespace tarvelune {

namespace {

// Dynamic property that marks the generated window entries, so a rebuild removes only those and
// leaves the arrangement actions and the separator in place.
constexpr const char* kEntradaDeJanela = "tarveluneEntradaDeJanela";

QString tituloDe(const QMdiSubWindow* sub)
{
    // The inner widget's caption is preferred; the frame's own caption is used only for a
    // sub-window without a widget.
    const QString titulo = sub->widget() ? sub->widget()->windowTitle() : sub->windowTitle();
    return titulo.trimmed();
}

void listarJanelas(QMenu* menu, QMdiArea* area, QAction* cascata, QAction* ladoALado)
{
    for (QAction* action : menu->actions()) {
        if (action->property(kEntradaDeJanela).toBool()) {
            menu->removeAction(action);
            action->deleteLater();
        }
    }
    QList<QMdiSubWindow*> abertas;
    // Hidden sub-windows are skipped, so a frame already closed but not yet destroyed is not
    // listed.
    for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder))
        if (sub->isVisible())
            abertas.append(sub);
    // With no visible window, both arrangement actions are disabled.
    cascata->setEnabled(!abertas.isEmpty());
    ladoALado->setEnabled(!abertas.isEmpty());

    int numero = 0;
    for (QMdiSubWindow* sub : std::as_const(abertas)) {
        ++numero;
        // "&1" to "&9" reach the first nine by the keyboard; an "&" of the caption is shown as typed.
        QString texto = tituloDe(sub).replace(QLatin1Char('&'), QStringLiteral("&&"));
        // For example, the third window reads "&3 Clientes", with 3 as its mnemonic, while the
        // tenth reads "10 Clientes" and has none.
        texto = numero <= 9 ? QStringLiteral("&%1 %2").arg(numero).arg(texto)
                            : QStringLiteral("%1 %2").arg(numero).arg(texto);
        QAction* action = menu->addAction(texto);
        action->setObjectName(QStringLiteral("mnuJanela%1").arg(numero));
        action->setProperty(kEntradaDeJanela, true);
        action->setCheckable(true);
        action->setChecked(sub == area->activeSubWindow());
        // A guarded pointer, so an entry whose window has closed since the menu opened does
        // nothing.
        QPointer<QMdiSubWindow> alvo(sub);
        QObject::connect(action, &QAction::triggered, area, [area, alvo] {
            if (!alvo)
                return;
            if (alvo->isMinimized())
                alvo->showNormal();
            area->setActiveSubWindow(alvo);
        });
    }
}

} // namespace

QMenu* criarMenuJanelas(QMdiArea* area, QWidget* pai)
{
    auto* menu = new QMenu(QStringLiteral("Janelas"), pai);
    menu->setObjectName(QStringLiteral("mnuJanelas"));
    QAction* cascata = menu->addAction(QStringLiteral("Cascata"), area, &QMdiArea::cascadeSubWindows);
    cascata->setObjectName(QStringLiteral("mnuJanCascata"));
    QAction* ladoALado = menu->addAction(QStringLiteral("Lado a Lado"), area, [area] { organizarLadoALado(area); });
    ladoALado->setObjectName(QStringLiteral("mnuJanLadoALado"));
    menu->addSeparator()->setObjectName(QStringLiteral("mnuJanSeparador"));
    QObject::connect(menu, &QMenu::aboutToShow, menu,
                     [menu, area, cascata, ladoALado] { listarJanelas(menu, area, cascata, ladoALado); });
    // Filled once right away, so the arrangement actions are enabled or disabled correctly before
    // the menu first opens.
    listarJanelas(menu, area, cascata, ladoALado);
    return menu;
}

} // namespace tarvelune
