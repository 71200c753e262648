#pragma once
#include <QSqlDatabase>
#include <QString>

#include <functional>

struct sqlite3;

namespace tarvelune {

// The engine's handle behind a Qt SQLite connection; nullptr for another driver.
sqlite3* sqliteHandle(const QSqlDatabase& database);

// How a copy made by the engine ended: the engine's primary result code (0
// when done) and its own text, which goes to the log, never to the user.
struct SqliteCopyOutcome {
    int code = 0;
    QString engineText;
    // The copy waited its whole time on a lock another program held.
    bool busy = false;
    bool ok() const { return code == 0; }
};

using SqliteCopyProgress = std::function<void(int pagesDone, int pagesTotal)>;

// Copies the database open on `source` into `target`, an empty file, through
// the engine's online backup: everything committed, the WAL included, from
// one read snapshot, while others go on writing. While another program locks
// the source the copy waits, `maxWaitMs` in all at most, then gives up
// (busy). The target is left as a file of its own, with no journal beside it.
SqliteCopyOutcome copySqliteDatabase(sqlite3* source, const QString& target, int maxWaitMs,
                                     const SqliteCopyProgress& progress = {});

// How a database file is read: a copy at rest (a backup, which nobody
// writes) or a database in use (read under the engine's locks).
enum class SqliteFileUse { AtRest, InUse };

// The same from a database file the engine opens for reading only (its WAL
// read with it, nothing written back into it).
SqliteCopyOutcome copySqliteFile(const QString& source, const QString& target, SqliteFileUse use, int maxWaitMs,
                                 const SqliteCopyProgress& progress = {});

} // namespace tarvelune
