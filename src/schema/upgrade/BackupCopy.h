#pragma once
#include <QString>

namespace tarvelune {

class Database;

// The copy made before an upgrade step, in the database's folder:
// "Cópia de Tarvelune 1067.db" for Tarvelune.db at version 67.
QString nomeCopiaAtualizacao(const QString& arquivoBase, int versaoAntesDoPasso);

// Whether the engine keeps its data in one file that can be copied.
bool baseEmArquivo(const Database& database);

// Copies the open file database to `destino` while the connection stays open,
// complete and consistent (committed data only, WAL included); an existing
// copy of that name is replaced. False with the reason in `erro`.
bool copiarBaseAberta(Database& database, const QString& destino, QString& erro);

} // namespace tarvelune
