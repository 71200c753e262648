#pragma once
#include <QLockFile>
#include <QString>

namespace tarvelune {

// A lock file held while a file is made or replaced ("<file>.trava"). The
// lock of a process that was stopped is taken over: its process is gone
// (same computer), or the lock file was left empty by a stop between making
// it and writing its owner into it.
class FileLock {
public:
    explicit FileLock(const QString& lockFile);
    // Waits up to `waitMs` for the lock; true when held.
    bool take(int waitMs);
    bool held() const { return m_held; }

private:
    QLockFile m_lock;
    bool m_held = false;
};

} // namespace tarvelune
