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
};

} // namespace tarvelune
