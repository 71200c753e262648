#pragma once
#include <QStringList>

namespace tarvelune {

// True when the command line asks for a backup (--backup) or a restore (--restaurar).
bool pedeBackup(const QStringList& arguments);
bool pedeRestaurar(const QStringList& arguments);

// tarvelune --backup FOLDER [--config FILE] [--espera SECONDS]
// Takes a consistent copy of the embedded database of the configuration into
// FOLDER while others may go on working, checks it, and prints one line with
// the outcome. While another program locks the database it waits SECONDS
// (30) at most. Exit status 0 when the checked copy is in place. Needs a
// QCoreApplication.
int executarBackup(const QStringList& arguments);

// tarvelune --restaurar FILE [--config FILE]
// Checks the copy (integrity, company database, schema version) and puts it
// in place of the configuration's database when no one else has it open,
// keeping the replaced file beside it. One line of outcome; 0 on success.
int executarRestaurar(const QStringList& arguments);

} // namespace tarvelune
