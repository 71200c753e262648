#pragma once
#include "common/outcome/Resultado.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <functional>

namespace tarvelune {
class Database;
struct SqliteCopyOutcome;
}

namespace tarvelune::admin {

// The file name of a backup taken into `pasta`: "Tarvelune", the working
// date as ddMMyyyy, "_", the clock time as hhmmss, and the program's
// extension (Tarvelune05122008_143059.db); a further copy of the same
// second is the `ordem`-th, with "_2", "_3"... before the extension.
QString nomeArquivoBackup(const QString& pasta, const QDate& jornada, const QTime& agora, int ordem = 1);

// Progress of a copy: pages done out of the total.
using ProgressoCopia = std::function<void(int feitas, int total)>;

// How long a backup waits, in all, while another program locks the database.
inline constexpr int kEsperaBackupMs = 30000;

// Copies the open embedded database into the folder `pasta` while others go
// on working: SQLite's online backup from one read snapshot, so the copy
// holds exactly what was committed when it started. The copy is written
// beside its name, checked (verificarBase) and only then given the first free
// name of nomeArquivoBackup: a backup never replaces another. The partial
// files of backups that were stopped go first; a failed copy leaves nothing
// behind. `arquivo` receives the name written.
Resultado copiarBase(Database& origem, const QString& pasta, const QDate& jornada, const QTime& agora,
                     QString* arquivo, const ProgressoCopia& progresso = {}, int esperaMaximaMs = kEsperaBackupMs);

// The same from the database file `base`, as a scheduled job takes it; the
// working date of the name is the one the copy holds.
Resultado copiarArquivoBase(const QString& base, const QString& pasta, const QDateTime& agora, QString* arquivo,
                            int esperaMaximaMs = kEsperaBackupMs);

// Why a copy made by the engine failed, in the user's words (the engine's own
// text goes to the log).
QString motivoFalhaCopia(const SqliteCopyOutcome& falha);

// Why `arquivo` cannot be read as a copy: it does not exist, it is a folder,
// or it is no regular file (a device, a pipe); empty when it is a file.
QString problemaArquivoCopia(const QString& arquivo);

// What the check of a database file found.
struct BaseVerificada {
    Resultado resultado;  // Ok, or Recusado with the reason
    int versao = 0;       // Configuracao.Versao
    QDate jornada;        // Configuracao.DataJornada
};

// Opens the file read-only and checks that it is a sound company database:
// PRAGMA integrity_check answers "ok" and the company tables with the schema
// version are there. Nothing in the file changes.
BaseVerificada verificarBase(const QString& arquivo);

} // namespace tarvelune::admin
