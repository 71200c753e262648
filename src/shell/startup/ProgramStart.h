#pragma once

class QApplication;

namespace tarvelune {

class Database;

enum class ConnectionOutcome {
    Connected,            // the connection is open and current
    ConfigurationWindow,  // no file, or the database cannot be opened: configure, then end
    End,                  // the file is empty or unreadable: end (after its message)
};

// Reads the configuration and opens the connection on `database`.
ConnectionOutcome conectarBase(Database& database);

// The whole run: connection (or the configuration window and the end), then
// the start-up windows. Returns the exit code.
int runProgram(QApplication& application);

} // namespace tarvelune
