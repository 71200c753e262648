/*
 * Records the folders criar makes so the destructor can remove them again, deepest first, whenever
 * they are still empty.
 */
#include "shell/config/PastasNovas.h"

#include <QDir>
#include <QFileInfo>

namespace tarvelune {

PastasNovas::~PastasNovas()
{
    // rmdir removes a folder only when it is empty.
    for (auto it = m_criadas.crbegin(); it != m_criadas.crend(); ++it)
        QDir().rmdir(*it);
}

QString PastasNovas::criar(const QString& pasta)
{
    const QString alvo = QDir::cleanPath(QDir(pasta).absolutePath());
    QStringList faltam;
    // Collects each missing ancestor, outermost first, stopping at a root. They are recorded only
    // if mkpath succeeds.
    for (QString p = alvo; !p.isEmpty() && !QFileInfo::exists(p); p = QFileInfo(p).path()) {
        faltam.prepend(p);
        if (QFileInfo(p).path() == p)
            break;
    }
    if (QDir().mkpath(alvo))
        m_criadas << faltam;
    return alvo;
}

} // namespace tarvelune
