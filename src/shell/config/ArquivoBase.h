#pragma once
#include "platform/db/SqliteFileCheck.h"

#include <QString>

namespace tarvelune {

// Whether the embedded database file may be opened, and if not, why, in the
// user's words with the file's path. Nothing is written to the file.
enum class AberturaArquivo {
    Pode,          // open it
    NaoEncontrado, // no file: the configuration window, as before
    EmUso,         // another program holds it: the user may try again
    Recusado,      // any other reason: the message, then the configuration window
};

struct ExameAbertura {
    AberturaArquivo situacao = AberturaArquivo::Pode;
    QString mensagem;
};

// Below this much free space the database cannot take its journal.
inline constexpr qint64 kEspacoMinimoBase = 1024 * 1024;

ExameAbertura examinarAberturaBase(const QString& arquivo);
// The same, with the free space of the disk given (tests).
ExameAbertura examinarAberturaBase(const QString& arquivo, qint64 espacoLivre, int esperaMs = 2000);

// The two halves of the same examination for the start, which reads the
// file's tables on its own connection (Database::open with companyFileOnly):
// the file on disk (its header, the right to write beside it, the free space),
// then the verdict on the state the connection found when it refused the file.
ExameAbertura examinarArquivoBase(const QString& arquivo);
ExameAbertura exameDaAbertura(const QString& arquivo, SqliteFileState estado);

// The message for a file that is not a company database, in the words of a
// state of the examination ("" for Complete and Missing).
QString mensagemArquivoBase(const QString& arquivo, SqliteFileState estado);

} // namespace tarvelune
