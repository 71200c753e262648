/*
 * Closes a window through its MDI sub-window when it has one, otherwise directly.
 */
#include "common/ui/FecharJanela.h"

#include <QMdiSubWindow>
#include <QWidget>

namespace tarvelune {

void fecharJanela(QWidget* janela)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(janela->parentWidget()))
        sub->close();
    else
        janela->close();
}

} // namespace tarvelune
