#pragma once

#include <memory>

class QApplication;
class QString;

namespace tarvelune {

class Database;

enum class ConnectionOutcome {
    Connected,            // the connection is open and current
    ConfigurationWindow,  // no file, or the database cannot be opened: configure, then end
    End,                  // the file is empty or unreadable: end (after its message)
};

// Reads the configuration and opens the connection on `database`. When it
// leads to the configuration window, `motivo` (if given) receives why, in
// Portuguese. A database file held by another program is offered again
// (OK) until it is free or the user cancels (End).
ConnectionOutcome conectarBase(Database& database, QString* motivo = nullptr);

class frmSplash;

// Puts the splash on screen before anything else of the start is loaded.
std::unique_ptr<frmSplash> mostrarAbertura();

class CargaAntecipada;

// The whole run, under the splash shown by mostrarAbertura (one is shown
// here when none is given): connection (or the configuration window and
// the end), then the start-up windows. Returns the exit code. With an early
// load that went the plain way its connection is taken and the splash shown
// loaded; otherwise the load runs here.
int runProgram(QApplication& application, std::unique_ptr<frmSplash> splash = {},
               std::unique_ptr<CargaAntecipada> cargaAntecipada = {});

} // namespace tarvelune
