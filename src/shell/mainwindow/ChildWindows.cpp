#include "shell/mainwindow/ChildWindows.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace tarvelune {

int fecharJanelasAteDadosEmpresa(QMdiArea* area)
{
    if (!area)
        return 0;
    const QString tituloDadosEmpresa = QString::fromUtf8(kTituloDadosEmpresa);
    const QList<QMdiSubWindow*> abertas = area->subWindowList(QMdiArea::CreationOrder);
    int fechadas = 0;
    for (auto it = abertas.crbegin(); it != abertas.crend(); ++it) {
        QMdiSubWindow* sub = *it;
        if (!sub->isVisible())
            continue; // already closed, waiting to be deleted
        const QString titulo = sub->widget() ? sub->widget()->windowTitle() : sub->windowTitle();
        if (titulo == tituloDadosEmpresa)
            break;
        // A window that keeps itself open (unsaved work it asked about) keeps
        // the ones opened before it open too.
        if (!sub->close())
            break;
        ++fechadas;
    }
    return fechadas;
}

} // namespace tarvelune
