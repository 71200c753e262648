/*
 * Decides whether the embedded SQLite database file may be opened. It turns the state from the
 * SqliteFileCheck examination into an AberturaArquivo verdict and a Portuguese message. avaliar is
 * the one judge behind every entry point: a missing file and a locked file get their own verdicts,
 * any other state but Complete is refused, and a complete file must also be writable, sit in a
 * writable folder and have at least kEspacoMinimoBase free on its disk. The entry points differ
 * only in how they get the state and the free space.
 */
#include "shell/config/ArquivoBase.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace tarvelune {

namespace {

// Added to messages for files left untouched; the Locked message goes without it because the user
// may try again.
const QString kNadaAlterado = QStringLiteral(" Nada foi alterado.");

ExameAbertura recusa(const QString& mensagem)
{
    return ExameAbertura{AberturaArquivo::Recusado, mensagem};
}

} // namespace

QString mensagemArquivoBase(const QString& arquivo, SqliteFileState estado)
{
    const QString nome = QDir::toNativeSeparators(arquivo);
    switch (estado) {
    case SqliteFileState::Missing:
    case SqliteFileState::Complete:
        // Missing and Complete are not faults and have no text; avaliar settles both before it
        // asks for one.
        return {};
    case SqliteFileState::NotAFile:
        return QStringLiteral("O caminho ") + nome + QStringLiteral(" não é um arquivo de base de dados.")
            + kNadaAlterado;
    case SqliteFileState::Unreadable:
        return QStringLiteral("O arquivo ") + nome
            + QStringLiteral(" não pode ser lido: não há permissão de leitura.") + kNadaAlterado;
    case SqliteFileState::Empty:
        return QStringLiteral("O arquivo ") + nome
            + QStringLiteral(" está vazio (0 bytes) e não é uma base de dados da empresa.") + kNadaAlterado;
    case SqliteFileState::NotSqlite:
        return QStringLiteral("O arquivo ") + nome + QStringLiteral(" não é uma base de dados.") + kNadaAlterado;
    case SqliteFileState::Damaged:
        return QStringLiteral("A base de dados ") + nome
            + QStringLiteral(" está danificada (arquivo incompleto ou corrompido). Recupere-a de uma cópia de segurança.")
            + kNadaAlterado;
    case SqliteFileState::Locked:
        return QStringLiteral("A base de dados ") + nome + QStringLiteral(" está em uso por outro programa.");
    case SqliteFileState::NoTables:
    case SqliteFileState::Foreign:
    case SqliteFileState::Incomplete:
        return QStringLiteral("O arquivo ") + nome + QStringLiteral(" não é uma base de dados da empresa.")
            + kNadaAlterado;
    }
    // Reached only by a value of estado outside the listed states.
    return {};
}

namespace {

// The verdict on a file in the state found; a file that may be opened must
// also let the journal be written beside it.
ExameAbertura avaliar(const QString& arquivo, SqliteFileState estado, qint64 espacoLivre)
{
    if (estado == SqliteFileState::Missing)
        return ExameAbertura{AberturaArquivo::NaoEncontrado, {}};
    if (estado == SqliteFileState::Locked)
        return ExameAbertura{AberturaArquivo::EmUso,
                             mensagemArquivoBase(arquivo, estado)
                                 + QStringLiteral("\nClique em OK para tentar novamente ou em Cancelar para sair.")};
    // Every state but Complete is refused here with mensagemArquivoBase's text, since Missing and
    // Locked were settled above.
    if (estado != SqliteFileState::Complete)
        return recusa(mensagemArquivoBase(arquivo, estado));

    // The journal and the shared-memory file go beside the database.
    const QFileInfo info(arquivo);
    const QString nome = QDir::toNativeSeparators(arquivo);
    // Both the file and its folder must be writable, because the journal files are created in the
    // folder.
    if (!info.isWritable() || !QFileInfo(info.absolutePath()).isWritable())
        return recusa(QStringLiteral("A base de dados ") + nome
                      + QStringLiteral(" não pode ser gravada: não há permissão de escrita no arquivo ou na sua pasta.")
                      + kNadaAlterado);
    // A negative espacoLivre means unknown and skips the check; 512 KB free (524288 < 1048576) is
    // refused.
    if (espacoLivre >= 0 && espacoLivre < kEspacoMinimoBase)
        return recusa(QStringLiteral("O disco da base de dados ") + nome
                      + QStringLiteral(" está cheio. Libere espaço e inicie o sistema novamente.") + kNadaAlterado);
    return {};
}

qint64 espacoLivreDe(const QString& arquivo)
{
    const QStorageInfo disco(QFileInfo(arquivo).absolutePath());
    // -1 when the disk cannot be identified, which avaliar reads as unknown.
    return disco.isValid() ? disco.bytesAvailable() : -1;
}

} // namespace

ExameAbertura examinarAberturaBase(const QString& arquivo, qint64 espacoLivre, int esperaMs)
{
    // esperaMs, 2000 ms by default, is passed on to examineSqliteFile.
    return avaliar(arquivo, examineSqliteFile(arquivo, esperaMs).state, espacoLivre);
}

ExameAbertura examinarAberturaBase(const QString& arquivo)
{
    // The free space is measured on the disk of the folder that holds the file.
    return examinarAberturaBase(arquivo, espacoLivreDe(arquivo));
}

ExameAbertura examinarArquivoBase(const QString& arquivo)
{
    // Uses examineSqliteFileOnDisk, which takes no wait time, instead of examineSqliteFile.
    return avaliar(arquivo, examineSqliteFileOnDisk(arquivo).state, espacoLivreDe(arquivo));
}

ExameAbertura exameDaAbertura(const QString& arquivo, SqliteFileState estado)
{
    // The free space is given as unknown (-1), so this verdict skips the disk check, though a
    // Complete state is still checked for write permission.
    return avaliar(arquivo, estado, -1);
}

} // namespace tarvelune
