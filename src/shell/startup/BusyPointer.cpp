/*
 * Keeps the mouse pointer as a single override cursor instead of Qt's stack. Both functions do
 * nothing when the application object is not a QApplication.
 */
#include "shell/startup/BusyPointer.h"

#include <QApplication>
#include <QCursor>

namespace tarvelune {

namespace {
bool temTela()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}
} // namespace

void ponteiroAmpulheta()
{
    if (!temTela())
        return;
    // Replacing an existing override keeps the stack one level deep instead of pushing another.
    if (QApplication::overrideCursor())
        QApplication::changeOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void ponteiroPadrao()
{
    if (!temTela())
        return;
    // Pops every level, including any pushed elsewhere.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

} // namespace tarvelune
