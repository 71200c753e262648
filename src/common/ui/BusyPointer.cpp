#include "common/ui/BusyPointer.h"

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
    if (QApplication::overrideCursor())
        QApplication::changeOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void ponteiroPadrao()
{
    if (!temTela())
        return;
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

Ampulheta::Ampulheta()
{
    if (!temTela())
        return;
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    m_ativa = true;
}

Ampulheta::~Ampulheta()
{
    liberar();
}

void Ampulheta::liberar()
{
    // The error box clears every busy pointer; popping then would take an
    // outer caller's pointer with it.
    if (m_ativa && QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    m_ativa = false;
}

} // namespace tarvelune
