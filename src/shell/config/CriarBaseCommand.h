#pragma once
#include <QStringList>

namespace tarvelune {

// True when the command line asks for a new database (--criar-base).
bool pedeCriarBase(const QStringList& arguments);

// tarvelune --criar-base FOLDER [--empresa NAME] [--usuario LOGIN]
//           [--senha-arquivo FILE] [--config FILE]
// Creates FOLDER/Tarvelune.db and FOLDER/Zelvarin.ocx (unless one exists), or,
// when --config names a server configuration, the tables in that server's
// database. Values not given are read from standard input, one per line, in
// the order company, login, password (never echoed on a terminal). Returns the
// process exit code. Needs a QCoreApplication.
int executarCriarBase(const QStringList& arguments);

} // namespace tarvelune
