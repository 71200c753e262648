#include "common/lookups/Hourglass.h"

#include <QApplication>
#include <QCursor>

namespace tarvelune {

Ampulheta::Ampulheta()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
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
