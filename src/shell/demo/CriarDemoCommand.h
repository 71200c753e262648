#pragma once
#include <QStringList>

namespace tarvelune {

// True when the command line asks for the demo database (--criar-demo).
bool pedeCriarDemo(const QStringList& arguments);

// tarvelune --criar-demo FOLDER: creates FOLDER/Tarvelune.db with the demo
// data and FOLDER/Zelvarin.ocx, and prints the demo logins. An existing
// database is left as it is (exit code 1). Needs a QCoreApplication.
int executarCriarDemo(const QStringList& arguments);

} // namespace tarvelune
