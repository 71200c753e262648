#pragma once
#include "platform/system/FileLock.h"
#include "platform/system/PrivateFiles.h"

#include <QString>

namespace tarvelune {

// A file written under a hidden name beside its target
// (".<target name>.<unique>.parcial") and given the target's name only when
// complete, so that the target's name never shows a part of a file. While it
// is written its lock (the same name and ".trava") is held; the partial file
// of a process that was stopped has a lock nobody holds, and
// removeStalePartialFiles clears it. The file is created empty, for its owner
// only; what is not put in place is removed when this goes.
class PartialFile {
public:
    explicit PartialFile(const QString& target);
    ~PartialFile();
    PartialFile(const PartialFile&) = delete;
    PartialFile& operator=(const PartialFile&) = delete;

    // False when the file could not be created; error() says why.
    bool ok() const { return m_ok; }
    const QString& error() const { return m_error; }
    const QString& path() const { return m_path; }

    // Syncs the file and gives it the target's name, replacing the target in
    // one step (or, with placeAs, a name of its own that must be free).
    bool replaceTarget();
    Placement placeAs(const QString& name);
    // Removes the file (and the engine's journal beside it).
    void discard();

private:
    QString m_target;
    QString m_path;
    FileLock m_lock;
    bool m_ok = false;
    bool m_placed = false;
    QString m_error;
};

// Removes, in `folder`, the partial files whose writer is gone (a backup, a
// restore or a copy that was stopped), with their journals and locks.
// Partial files being written by a running program stay.
void removeStalePartialFiles(const QString& folder);

// Removes an SQLite file with the journal, WAL and shared-memory files beside it.
void removeSqliteFiles(const QString& file);

} // namespace tarvelune
