#pragma once
#include "platform/db/Dialect.h"

#include <QString>

namespace tarvelune {

// What is needed to open the one connection, whatever the engine.
struct ConnectionParameters {
    Dialect dialect = Dialect::Unknown;
    QString sqliteFile;        // SQLITE: the database file
    QString host;              // POSTGRESQL, SQL-SERVER: server name
    int port = -1;             // -1: the engine's default
    QString user;
    QString password;
    QString databaseName;      // POSTGRESQL: database; SQL-SERVER: catalogue
    QString odbcConnection;    // ODBC and SQL-SERVER: the text given to the ODBC driver manager
    // SQLITE: open only a company database. Its tables are looked at on the
    // new connection before anything is set on it (its journal mode), and
    // any other file is refused unchanged (Database::openFileState says why),
    // so that the start reads the file's schema once.
    bool companyFileOnly = false;
    // SQLITE: a lock held by another connection fails at once instead of
    // being waited for (the start's early load, which leaves such a file to
    // the load that can tell the user); Database::waitForLocks restores the
    // usual wait.
    bool noLockWait = false;
};

} // namespace tarvelune
