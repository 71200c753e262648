#include "platform/db/SqliteCopy.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QUrl>

#include <sqlite3.h>

namespace tarvelune {

namespace {

constexpr int kPagesPerStep = 256;
constexpr int kPauseWhenBusyMs = 50;

bool isBusy(int code)
{
    return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
}

SqliteCopyOutcome failure(int code, sqlite3* db)
{
    SqliteCopyOutcome outcome;
    outcome.code = code & 0xff;
    if (outcome.code == SQLITE_OK)
        outcome.code = SQLITE_ERROR;
    outcome.engineText = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(code));
    outcome.busy = isBusy(code);
    return outcome;
}

// Keeps one read snapshot of the source open while the backup steps run, so
// writers elsewhere never make it start over and the copy is one moment.
class ReadSnapshot {
public:
    ReadSnapshot(sqlite3* db, const QDeadlineTimer& deadline) : m_db(db)
    {
        if (sqlite3_get_autocommit(m_db) == 0)
            return; // already inside a transaction: that one holds the snapshot
        if (sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK)
            return;
        m_open = true;
        // The first read takes the snapshot; a lock held elsewhere is waited
        // for only as long as the copy may wait.
        for (;;) {
            m_code = sqlite3_exec(m_db, "SELECT COUNT(*) FROM sqlite_master", nullptr, nullptr, nullptr);
            if (!isBusy(m_code) || deadline.hasExpired())
                break;
            sqlite3_sleep(kPauseWhenBusyMs);
        }
    }
    ~ReadSnapshot()
    {
        if (m_open)
            sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
    }
    int code() const { return m_code; }

private:
    sqlite3* m_db;
    bool m_open = false;
    int m_code = SQLITE_OK;
};

} // namespace

sqlite3* sqliteHandle(const QSqlDatabase& database)
{
    if (!database.isValid() || !database.driver())
        return nullptr;
    const QVariant handle = database.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

SqliteCopyOutcome copySqliteDatabase(sqlite3* source, const QString& target, int maxWaitMs,
                                     const SqliteCopyProgress& progress)
{
    if (!source)
        return failure(SQLITE_MISUSE, nullptr);
    const QDeadlineTimer deadline(maxWaitMs);
    sqlite3* copy = nullptr;
    int code = sqlite3_open_v2(QFile::encodeName(target).constData(), &copy, SQLITE_OPEN_READWRITE, nullptr);
    if (code != SQLITE_OK) {
        SqliteCopyOutcome outcome = failure(code, copy);
        sqlite3_close(copy);
        return outcome;
    }
    SqliteCopyOutcome outcome;
    {
        ReadSnapshot snapshot(source, deadline);
        if (isBusy(snapshot.code())) {
            outcome = failure(snapshot.code(), source);
        } else if (sqlite3_backup* backup = sqlite3_backup_init(copy, "main", source, "main"); !backup) {
            outcome = failure(sqlite3_errcode(copy), copy);
        } else {
            do {
                code = sqlite3_backup_step(backup, kPagesPerStep);
                if (progress) {
                    const int total = sqlite3_backup_pagecount(backup);
                    progress(total - sqlite3_backup_remaining(backup), total);
                }
                if (isBusy(code)) {
                    if (deadline.hasExpired())
                        break;
                    sqlite3_sleep(kPauseWhenBusyMs);
                }
            } while (code == SQLITE_OK || isBusy(code));
            const int finished = sqlite3_backup_finish(backup);
            if (code != SQLITE_DONE)
                outcome = failure(code, isBusy(code) ? source : copy);
            else if (finished != SQLITE_OK)
                outcome = failure(finished, copy);
        }
    }
    // The copy is a file on its own: no journal left beside it.
    if (outcome.ok() && (code = sqlite3_exec(copy, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr))
            != SQLITE_OK)
        outcome = failure(code, copy);
    sqlite3_close(copy);
    return outcome;
}

SqliteCopyOutcome copySqliteFile(const QString& source, const QString& target, SqliteFileUse use, int maxWaitMs,
                                 const SqliteCopyProgress& progress)
{
    // Read only: nothing is written into the file. A copy at rest with no
    // journal or WAL beside it is all there is, and is read as it lies (no
    // lock or shared-memory file made next to it); a database in use is read
    // under the engine's locks.
    const QByteArray name = QFile::encodeName(source);
    const bool fileOnly = use == SqliteFileUse::AtRest && !QFile::exists(source + QStringLiteral("-wal"))
        && !QFile::exists(source + QStringLiteral("-journal"));
    const QByteArray uri = QUrl::fromLocalFile(QFileInfo(source).absoluteFilePath()).toString(QUrl::FullyEncoded).toUtf8()
        + "?immutable=1";
    sqlite3* db = nullptr;
    int code = fileOnly ? sqlite3_open_v2(uri.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr)
                        : sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    if (code == SQLITE_OK) {
        sqlite3_busy_timeout(db, kPauseWhenBusyMs);
        code = sqlite3_exec(db, "SELECT COUNT(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    }
    // A journal left in the file by a stop must be rolled back before it is
    // read: the engine does it on a connection that may write; nothing of
    // the WAL is written back into the file on close.
    if ((code & 0xff) == SQLITE_READONLY || (code & 0xff) == SQLITE_CANTOPEN) {
        sqlite3_close(db);
        db = nullptr;
        code = sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        if (code == SQLITE_OK) {
            sqlite3_busy_timeout(db, kPauseWhenBusyMs);
            sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        }
    }
    if (code != SQLITE_OK && !isBusy(code)) {
        SqliteCopyOutcome outcome = failure(code, db);
        sqlite3_close(db);
        return outcome;
    }
    SqliteCopyOutcome outcome = copySqliteDatabase(db, target, maxWaitMs, progress);
    sqlite3_close(db);
    return outcome;
}

} // namespace tarvelune
