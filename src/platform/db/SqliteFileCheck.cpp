/*
 * Sorts a database file into one SqliteFileState without writing to it, in two stages.
 * examineSqliteFileOnDisk checks the file system and the 100-byte header. Only when that gives
 * Complete does examineSqliteFile open the file, never creating it, and examineSqliteTables then
 * reads sqlite_master and the Configuracao row count. Engine failures at either stage are sorted
 * by fromCode, and isReplaceableLeftover picks out the states a new database may overwrite.
 */
#include "platform/db/SqliteFileCheck.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace tarvelune {

namespace {

// Reads `size` bytes from `offset` as one unsigned big-endian number, the way the SQLite header
// stores them: bytes 0x10 0x00 give 4096. Every caller stays within the 100 bytes already checked.
quint32 bigEndian(const QByteArray& bytes, int offset, int size)
{
    quint32 value = 0;
    for (int i = 0; i < size; ++i)
        value = (value << 8) | static_cast<quint8>(bytes[offset + i]);
    return value;
}

SqliteFileExam exam(SqliteFileState state, const QString& detail = {})
{
    return SqliteFileExam{state, detail};
}

// The 100-byte header: the magic text, and a page count that the file's size
// must hold (when the header says the count is valid).
SqliteFileExam examineHeader(const QString& path, qint64 size)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return exam(SqliteFileState::Unreadable, file.errorString());
    const QByteArray header = file.read(100);
    static const QByteArray magic("SQLite format 3\0", 16);
    if (header.size() < 100 || !header.startsWith(magic))
        return exam(SqliteFileState::NotSqlite);
    // Offset 16 holds the page size in two bytes; the format writes 1 for 65536, which does not
    // fit in them.
    quint32 pageSize = bigEndian(header, 16, 2);
    if (pageSize == 1)
        pageSize = 65536;
    // A page size must be a power of two from 512 up: 4096 & 4095 is 0 and passes, while 3000 &
    // 2999 is not and is Damaged.
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0)
        return exam(SqliteFileState::Damaged, QStringLiteral("invalid page size"));
    const quint32 changeCounter = bigEndian(header, 24, 4);
    const quint32 pageCount = bigEndian(header, 28, 4);
    const quint32 validFor = bigEndian(header, 92, 4);
    // The page count at offset 28 is trusted only when the change counter at 24 equals the
    // version-valid-for number at 92. When it is, 10 pages of 4096 bytes need at least 40960 bytes
    // on disk.
    if (changeCounter == validFor && pageCount > 0 && size < qint64(pageCount) * pageSize)
        return exam(SqliteFileState::Damaged, QStringLiteral("file shorter than its %1 pages").arg(pageCount));
    // Checked whatever the header count says: a file of 40961 bytes with 4096-byte pages is
    // Damaged.
    if (size % pageSize != 0)
        return exam(SqliteFileState::Damaged, QStringLiteral("size is not a whole number of pages"));
    return exam(SqliteFileState::Complete);
}

SqliteFileExam fromCode(sqlite3* db, int code)
{
    const QString detail = QString::fromUtf8(sqlite3_errmsg(db));
    // Extended result codes keep the primary code in their low byte, so an extended busy code
    // still lands on Locked. Any code not listed counts as Damaged.
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return exam(SqliteFileState::Locked, detail);
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return exam(SqliteFileState::Unreadable, detail);
    case SQLITE_NOTADB:
        return exam(SqliteFileState::NotSqlite, detail);
    default:
        return exam(SqliteFileState::Damaged, detail);
    }
}

// One value of a one-column query, or the error.
int queryInt(sqlite3* db, const char* sql, int& value)
{
    // Returns the engine's code, not the value, so the caller can map it. A query with no row
    // leaves value at 0 and still succeeds, since SQLITE_DONE becomes SQLITE_OK.
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (code != SQLITE_OK)
        return code;
    code = sqlite3_step(statement);
    value = code == SQLITE_ROW ? sqlite3_column_int(statement, 0) : 0;
    if (code == SQLITE_ROW || code == SQLITE_DONE)
        code = SQLITE_OK;
    sqlite3_finalize(statement);
    return code;
}

} // namespace

SqliteFileExam examineSqliteFileOnDisk(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return exam(SqliteFileState::Missing);
    if (!info.isFile())
        return exam(SqliteFileState::NotAFile);
    if (!info.isReadable())
        return exam(SqliteFileState::Unreadable);
    if (info.size() == 0)
        return exam(SqliteFileState::Empty);
    return examineHeader(path, info.size());
}

SqliteFileExam examineSqliteTables(sqlite3* db, int busyMs)
{
    // Each query below waits up to busyMs for another program's lock before failing with a busy
    // code, which fromCode turns into Locked.
    sqlite3_busy_timeout(db, busyMs);
    SqliteFileExam result = exam(SqliteFileState::Complete);
    int tables = 0;
    int companyTable = 0;
    int rows = 0;
    int code = SQLITE_OK;
    // Each check runs only when the one before it passed, so the first failure decides the state.
    // The order is: no tables, then no Configuracao table (its name matched in any case), then an
    // empty Configuracao. Any engine error stops the chain at that step.
    if ((code = queryInt(db, "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'", tables)) != SQLITE_OK) {
        result = fromCode(db, code);
    } else if (tables == 0) {
        result = exam(SqliteFileState::NoTables);
    } else if ((code = queryInt(db, "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' "
                                    "AND name = 'Configuracao' COLLATE NOCASE", companyTable)) != SQLITE_OK) {
        result = fromCode(db, code);
    } else if (companyTable == 0) {
        result = exam(SqliteFileState::Foreign);
    } else if ((code = queryInt(db, "SELECT COUNT(*) FROM Configuracao", rows)) != SQLITE_OK) {
        result = fromCode(db, code);
    } else if (rows == 0) {
        result = exam(SqliteFileState::Incomplete);
    }
    return result;
}

SqliteFileExam examineSqliteFile(const QString& path, int busyMs)
{
    // The header comes first, so the engine is never asked to open a missing, empty or non-SQLite
    // file.
    if (SqliteFileExam onDisk = examineSqliteFileOnDisk(path); onDisk.state != SqliteFileState::Complete)
        return onDisk;

    // Opened for reading and writing but never created: a read changes nothing
    // (no journal mode is set here), and SQLite falls back to reading only
    // when the file cannot be written.
    sqlite3* db = nullptr;
    // Without SQLITE_OPEN_CREATE, a missing file is an error here rather than a new empty
    // database.
    const int code = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (code != SQLITE_OK) {
        SqliteFileExam result = fromCode(db, code);
        // Closed on failure too, as the engine may return a handle even when opening fails.
        sqlite3_close(db);
        return result;
    }
    SqliteFileExam result = examineSqliteTables(db, busyMs);
    sqlite3_close(db);
    return result;
}

bool isReplaceableLeftover(SqliteFileState state)
{
    // Damaged, Locked, NotSqlite and Foreign are left out, as such files may hold data of their
    // own.
    return state == SqliteFileState::Missing || state == SqliteFileState::Empty
        || state == SqliteFileState::NoTables || state == SqliteFileState::Incomplete;
}

} // namespace tarvelune
