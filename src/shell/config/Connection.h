#pragma once
#include "common/session/Session.h"
#include "platform/db/ConnectionParameters.h"

#include <QString>

namespace tarvelune {

class Database;

// The database file the program expects, by the executable's name:
// TARVELUNE -> Tarvelune.db, QUORVANE -> Quorvane.db, TARVELUNENFE -> TarveluneNFe.db.
QString expectedDatabaseFileName(const QString& executableName);
QString expectedDatabaseFileName();

// The connection text of each dialect, as the system builds it (the server
// password is never part of anything logged).
QString textoConexao(const ConfigValues& config);

// SERVIDOR read as "host" or "host:port"; the port is -1 when not given.
void splitHostPort(const QString& servidor, QString& host, int& port);

// How the configuration reaches the engine.
ConnectionParameters connectionParameters(const ConfigValues& config);

// Opens the session's connection from the configuration; on success the
// connection becomes the current one and the system title is set. With
// `somenteBaseDaEmpresa` an SQLite file that is not a company database is
// refused unchanged (Database::openFileState says what it is).
bool abrirConexao(Database& database, const ConfigValues& config, bool somenteBaseDaEmpresa = false);
// The same without the busy pointer, for a thread other than the windows';
// with `semEsperarTravas` an SQLite file locked elsewhere fails at once.
bool abrirConexaoSemPonteiro(Database& database, const ConfigValues& config, bool somenteBaseDaEmpresa = false,
                             bool semEsperarTravas = false);

} // namespace tarvelune
