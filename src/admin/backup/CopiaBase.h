#pragma once
#include "common/outcome/Resultado.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <functional>

namespace tarvelune {
class Database;
}

namespace tarvelune::admin {

// The file name of a backup taken into `pasta`: "Tarvelune", the working
// date as ddMMyyyy, "_", the clock time as hhmm, and the program's extension
// (Tarvelune05122008_1430.db).
QString nomeArquivoBackup(const QString& pasta, const QDate& jornada, const QTime& agora);

// Progress of a copy: pages done out of the total.
using ProgressoCopia = std::function<void(int feitas, int total)>;

// Copies the open embedded database into `destino` while others go on
// working: SQLite's online backup from one read snapshot, so the copy holds
// exactly what was committed when it started. The copy is written beside the
// target, checked (verificarBase) and only then put in place, replacing a
// file of the same name; a failed copy leaves nothing behind.
Resultado copiarBase(Database& origem, const QString& destino, const ProgressoCopia& progresso = {});

// What the check of a database file found.
struct BaseVerificada {
    Resultado resultado;  // Ok, or Recusado with the reason
    int versao = 0;       // Configuracao.Versao
};

// Opens the file read-only and checks that it is a sound company database:
// PRAGMA integrity_check answers "ok" and the company tables with the schema
// version are there. Nothing in the file changes.
BaseVerificada verificarBase(const QString& arquivo);

} // namespace tarvelune::admin
