#pragma once
#include <QString>

struct sqlite3;

namespace tarvelune {

// What a file on disk is, looked at without changing a byte of it: the
// header is read first, then the file is opened (never created) and its
// table list read. Used before a company database is opened or created.
enum class SqliteFileState {
    Missing,       // no such file
    NotAFile,      // a folder, a device, a pipe
    Unreadable,    // no permission to read it
    Empty,         // zero bytes
    NotSqlite,     // some other kind of file
    Damaged,       // an SQLite header, but truncated or unreadable pages
    Locked,        // another program holds a lock on it
    NoTables,      // an SQLite database with no tables at all
    Foreign,       // an SQLite database with tables, not a company database
    Incomplete,    // the company tables without the configuration row
    Complete,      // a company database (Configuracao holds its row)
};

struct SqliteFileExam {
    SqliteFileState state = SqliteFileState::Missing;
    QString detail; // the engine's words, for logs
};

// `busyMs`: how long to wait for another program's lock before Locked.
SqliteFileExam examineSqliteFile(const QString& path, int busyMs = 2000);

// The same in two halves, for a caller that opens the file on a connection of
// its own: what the file on disk is (its header; Complete when it may be
// opened), then its tables, read on that connection before anything is set
// on it (the connection is left waiting `busyMs` for a lock: its owner sets
// its own wait again).
SqliteFileExam examineSqliteFileOnDisk(const QString& path);
SqliteFileExam examineSqliteTables(sqlite3* connection, int busyMs = 2000);

// True for the states a new database may replace: what a creation that was
// stopped may have left (nothing, an empty file, an empty database, the
// company tables without their configuration row).
bool isReplaceableLeftover(SqliteFileState state);

} // namespace tarvelune
