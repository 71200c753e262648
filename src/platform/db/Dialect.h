#pragma once
#include <QString>

namespace tarvelune {

// The database engines the program speaks to. SQLITE is the embedded file
// database and takes every role of the old file database (copies, backup).
enum class Dialect { Sqlite, PostgreSql, Odbc, SqlServer, SqlServerTc, Oracle, Unknown };

// Reads the TIPO_ACESSO value. "ACCESS" is kept as another name of the file
// database so that configuration files of older installations still mean
// "the file database in CAMINHO_REDE".
Dialect dialectFromName(const QString& name);
QString dialectName(Dialect dialect);

// True for the dialects this program can open.
bool dialectIsSupported(Dialect dialect);

// Engines reached through Qt's ODBC driver (ODBC itself and SQL Server over FreeTDS).
bool dialectUsesOdbc(Dialect dialect);

} // namespace tarvelune
