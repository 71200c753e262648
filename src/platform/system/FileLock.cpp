#include "platform/system/FileLock.h"

namespace tarvelune {

FileLock::FileLock(const QString& lockFile) : m_lock(lockFile)
{
    // A live holder keeps the lock however long it works (the lock file's
    // system lock says it is alive); only a dead one's is taken over.
    m_lock.setStaleLockTime(0);
}

bool FileLock::take(int waitMs)
{
    if (m_held)
        return true;
    m_held = m_lock.tryLock(waitMs);
    if (m_held)
        return true;
    qint64 dono = 0;
    QString maquina;
    QString programa;
    if (!m_lock.getLockInfo(&dono, &maquina, &programa) && m_lock.removeStaleLockFile())
        m_held = m_lock.tryLock(0);
    return m_held;
}

} // namespace tarvelune
