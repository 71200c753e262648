#pragma once
#include <QString>

#include <optional>

namespace tarvelune {

class Database;

// The per-workstation row (EstacaoTrabalho): one row per NumeroHD, holding the
// login name last used successfully on that workstation.

// True when the workstation has its row, inserting one with only NumeroHD
// when it has none.
bool garantirEstacaoTrabalho(Database& database, const QString& numeroHD);

// UltimoNomeAcesso of the workstation's row (Null read as empty); no value
// when the row is missing.
std::optional<QString> lerUltimoNomeAcesso(Database& database, const QString& numeroHD);

// Remembers the login name for the next login on this workstation.
bool gravarUltimoNomeAcesso(Database& database, const QString& numeroHD, const QString& nome);

// Start-up's registration of the workstation: computes the identifier, keeps
// it in the session and makes sure its row exists. When the identifier cannot
// be read (empty or 0), closes the connection, beeps, shows the support
// message and answers false: the program ends.
bool registrarEstacao(Database& database);
// The workstation's identifier as start-up keeps it; empty when it cannot be
// read (registrarEstacao then ends the program).
QString numeroEstacaoLido();
// Keeps a read identifier in the session and makes sure its row exists (a
// failure is logged and answered false: the start goes on).
bool guardarEstacao(Database& database, const QString& numeroHD);

} // namespace tarvelune
