/*
 * Writes backups of the embedded SQLite database into a folder and checks database files.
 * copiarBase (from the open connection) and copiarArquivoBase (from a file path) both go through
 * gravarBackup. It checks the folder, clears stale partial files, copies into a partial file,
 * turns engine failures into user text, verifies the copy and only then gives it the first free
 * backup name. verificarBase opens a file read-only on its own uniquely named connection, runs the
 * integrity check and looks for the company tables and a schema version. Refusals of the user's
 * input come back as recusado; failures come back as falhou, with the engine's text as detail.
 */
#include "admin/backup/CopiaBase.h"

#include "common/sql/NullValues.h"
#include "platform/db/Database.h"
#include "platform/db/SqliteCopy.h"
#include "platform/db/SqliteFolding.h"
#include "platform/system/PartialFile.h"
#include "platform/system/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QUuid>

#include <sqlite3.h>

namespace tarvelune::admin {

namespace {

// Where the copy goes: an existing folder.
Resultado pastaDoBackup(const QString& pasta)
{
    // The native form is only for the messages; pathKind gets the path as given.
    const QString nome = QDir::toNativeSeparators(pasta);
    // A Folder succeeds and a Missing path has its own message; a regular file and any other kind
    // fall through to the "not a folder" message.
    switch (pathKind(pasta)) {
    case PathKind::Folder:
        return Resultado::sucesso();
    case PathKind::Missing:
        return Resultado::recusado(QString(), QStringLiteral("A pasta ") + nome + QStringLiteral(" não existe."));
    case PathKind::RegularFile:
    case PathKind::Other:
        break;
    }
    return Resultado::recusado(QString(), QStringLiteral("O caminho ") + nome + QStringLiteral(" não é uma pasta."));
}

// A file could not be made in the folder: why, as far as can be told.
Resultado falhaNaPasta(const QString& pasta, const QString& detalhe)
{
    // The detail goes to the log, while the user's reason is picked by whether the folder reports
    // itself writable.
    qWarning("Tarvelune: writing a copy into %s failed: %s", qPrintable(pasta), qPrintable(detalhe));
    const QString motivo = QFileInfo(pasta).isWritable() ? QStringLiteral("a gravação do arquivo falhou")
                                                         : QStringLiteral("não há permissão de gravação nela");
    return Resultado::falhou(QStringLiteral("Não foi possível gravar na pasta ") + QDir::toNativeSeparators(pasta)
                                 + QStringLiteral(": ") + motivo + u'.',
                             detalhe);
}

// Writes a backup into `pasta` with `copiar`, which fills the partial file
// it is given; checks it and gives it the first free name of the moment. The
// name carries `jornada`, else the working date the copy holds, else `hoje`.
Resultado gravarBackup(const QString& pasta, const QDate& jornada, const QDate& hoje, const QTime& agora,
                       QString* arquivo, int esperaMaximaMs,
                       const std::function<SqliteCopyOutcome(const QString&)>& copiar)
{
    // The folder is checked before any file is made, so a refused folder leaves nothing in it.
    if (Resultado r = pastaDoBackup(pasta); !r.ok())
        return r;
    // What backups stopped earlier left here goes first.
    removeStalePartialFiles(pasta);
    // The partial file is named from the first-choice name; the final name is chosen only after
    // the copy is verified, since the date may come from the copy itself.
    PartialFile parcial(nomeArquivoBackup(pasta, jornada, agora));
    if (!parcial.ok())
        return falhaNaPasta(pasta, parcial.error());
    const SqliteCopyOutcome copia = copiar(parcial.path());
    // The busy case is tested before ok(), so a lock timeout gets its own message. For example,
    // 30000 ms reads as "30 segundos", and 500 ms is raised by qMax to "1 segundo".
    if (copia.busy) {
        qWarning("Tarvelune: backup gave up waiting for the database: %s", qPrintable(copia.engineText));
        const int segundos = qMax(1, esperaMaximaMs / 1000);
        return Resultado::falhou(QStringLiteral("A base de dados ficou bloqueada por outro programa durante mais de ")
                                     + (segundos == 1 ? QStringLiteral("1 segundo") : QStringLiteral("%1 segundos").arg(segundos))
                                     + QStringLiteral(" e a cópia não foi feita. Tente novamente quando ela for liberada."),
                                 copia.engineText);
    }
    if (!copia.ok()) {
        qWarning("Tarvelune: backup into %s failed: %s", qPrintable(pasta), qPrintable(copia.engineText));
        return Resultado::falhou(QStringLiteral("A cópia não pôde ser gravada na pasta ")
                                     + QDir::toNativeSeparators(pasta) + QStringLiteral(": ") + motivoFalhaCopia(copia)
                                     + u'.',
                                 copia.engineText);
    }

    // The partial file is checked before it is placed, so a copy that fails the check never takes
    // a backup name.
    const BaseVerificada verificada = verificarBase(parcial.path());
    if (!verificada.resultado.ok())
        return Resultado::falhou(QStringLiteral("A cópia gravada não passou na verificação: ")
                                 + verificada.resultado.mensagem);
    // Date choice: the jornada passed in, else the working date read from the copy, else hoje.
    // copiarArquivoBase passes an invalid jornada, so its name uses the copy's DataJornada, or
    // today when that is not valid.
    const QDate dia = jornada.isValid() ? jornada : verificada.jornada.isValid() ? verificada.jornada : hoje;
    // Names are tried from ordem 1 upward: if Tarvelune05122008_143059.db is taken, "_2" is tried
    // next, and so on. The loop ends only on Done or Failed.
    for (int ordem = 1;; ++ordem) {
        const QString nome = nomeArquivoBackup(pasta, dia, agora, ordem);
        switch (parcial.placeAs(nome)) {
        case Placement::Done:
            if (arquivo)
                *arquivo = nome;
            return Resultado::sucesso();
        case Placement::NameTaken:
            continue;
        case Placement::Failed:
            return falhaNaPasta(pasta, parcial.error());
        }
    }
}

} // namespace

QString motivoFalhaCopia(const SqliteCopyOutcome& falha)
{
    // Masking with 0xff reduces an extended result code to its primary code, so extended I/O
    // errors land in the SQLITE_IOERR case. The default message shows the full code.
    switch (falha.code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("a base de dados está bloqueada por outro programa");
    case SQLITE_FULL:
        return QStringLiteral("o disco está cheio");
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_CANTOPEN:
        return QStringLiteral("não há permissão para abrir ou gravar o arquivo");
    case SQLITE_CORRUPT:
        return QStringLiteral("a base de dados está danificada");
    case SQLITE_NOTADB:
        return QStringLiteral("o arquivo não é uma base de dados");
    case SQLITE_IOERR:
        return QStringLiteral("houve um erro de leitura ou gravação no disco");
    case SQLITE_NOMEM:
        return QStringLiteral("faltou memória");
    default:
        return QStringLiteral("a base de dados recusou a cópia (erro %1)").arg(falha.code);
    }
}

QString nomeArquivoBackup(const QString& pasta, const QDate& jornada, const QTime& agora, int ordem)
{
    // For example, 5 Dec 2008 at 14:30:59 gives Tarvelune05122008_143059; with ordem 3 it becomes
    // Tarvelune05122008_143059_3.db.
    QString nome = QStringLiteral("Tarvelune") + jornada.toString(QStringLiteral("ddMMyyyy")) + u'_'
        + agora.toString(QStringLiteral("hhmmss"));
    if (ordem > 1)
        nome += u'_' + QString::number(ordem);
    return QDir(pasta).filePath(nome + QStringLiteral(".db"));
}

Resultado copiarBase(Database& origem, const QString& pasta, const QDate& jornada, const QTime& agora,
                     QString* arquivo, const ProgressoCopia& progresso, int esperaMaximaMs)
{
    // Only an open SQLite connection can be copied this way; anything else is refused before the
    // folder is touched.
    if (origem.dialect() != Dialect::Sqlite || !origem.isOpen())
        return Resultado::recusado(QString(), QStringLiteral("O Backup pelo sistema é feito apenas na base de dados local (SQLite)."));
    // A null handle means the connection gives no engine access, which is reported as a failure
    // rather than a refusal.
    sqlite3* fonte = sqliteHandle(origem.handle());
    if (!fonte)
        return Resultado::falhou(QStringLiteral("A conexão com a base de dados não permite o Backup."));
    // jornada is passed both as the name's date and as the fallback, so the copy's own working
    // date is used only when jornada is invalid.
    return gravarBackup(pasta, jornada, jornada, agora, arquivo, esperaMaximaMs, [&](const QString& parcial) {
        // The lambda captures fonte and progresso by reference; this is sound because gravarBackup
        // calls it before copiarBase returns.
        return copySqliteDatabase(fonte, parcial, esperaMaximaMs, progresso);
    });
}

Resultado copiarArquivoBase(const QString& base, const QString& pasta, const QDateTime& agora, QString* arquivo,
                            int esperaMaximaMs)
{
    // A missing source file is a failure (falhou), not a refusal, as this path serves scheduled
    // jobs.
    if (!QFileInfo(base).isFile())
        return Resultado::falhou(QStringLiteral("A base de dados ") + QDir::toNativeSeparators(base)
                                 + QStringLiteral(" não foi encontrada."));
    return gravarBackup(pasta, QDate(), agora.date(), agora.time(), arquivo, esperaMaximaMs, [&](const QString& parcial) {
        return copySqliteFile(base, parcial, SqliteFileUse::InUse, esperaMaximaMs);
    });
}

QString problemaArquivoCopia(const QString& arquivo)
{
    const QString nome = QDir::toNativeSeparators(arquivo);
    // An empty result means a regular file; every other kind gets a message naming the path.
    switch (pathKind(arquivo)) {
    case PathKind::RegularFile:
        return {};
    case PathKind::Missing:
        return QStringLiteral("O arquivo ") + nome + QStringLiteral(" não existe.");
    case PathKind::Folder:
        return QStringLiteral("O caminho ") + nome + QStringLiteral(" é uma pasta, não um arquivo de cópia.");
    case PathKind::Other:
        break;
    }
    return QStringLiteral("O caminho ") + nome
        + QStringLiteral(" não é um arquivo comum (é um dispositivo, um canal ou um soquete).");
}

BaseVerificada verificarBase(const QString& arquivo)
{
    BaseVerificada verificada;
    // recusar records the refusal in verificada and returns it, so fields not filled yet keep
    // their defaults.
    const auto recusar = [&verificada](const QString& motivo) {
        verificada.resultado = Resultado::recusado(QString(), motivo);
        return verificada;
    };
    if (const QString problema = problemaArquivoCopia(arquivo); !problema.isEmpty())
        return recusar(problema);

    // Each call gets its own connection name, so checks running at the same time do not collide in
    // Qt's registry of named connections.
    const QString conexao = QStringLiteral("verificacao-") + QUuid::createUuid().toString(QUuid::Id128);
    QString motivo;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexao);
        // Immutable: exactly the bytes of the file are read, and no lock, journal
        // or shared-memory file is made beside it.
        db.setDatabaseName(QUrl::fromLocalFile(QFileInfo(arquivo).absoluteFilePath()).toString(QUrl::FullyEncoded)
                           + QStringLiteral("?immutable=1"));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
        if (!db.open()) {
            motivo = QStringLiteral("O arquivo não pode ser aberto como base de dados.");
        } else {
            // Indexes on text were built with the program's comparison; the check must use it too.
            installPortugueseFolding(db);
            QSqlQuery integridade(db);
            // The engine's words go to the log; the user reads what they mean.
            if (!integridade.exec(QStringLiteral("PRAGMA integrity_check")) || !integridade.next()) {
                const QString erro = integridade.lastError().text();
                qWarning("Tarvelune: checking %s: %s", qPrintable(arquivo), qPrintable(erro));
                // An empty error text, or one saying "not a database", is reported as an invalid
                // file; any other error is reported as damage.
                motivo = erro.contains(QLatin1String("not a database"), Qt::CaseInsensitive) || erro.isEmpty()
                    ? QStringLiteral("O arquivo não é uma base de dados válida.")
                    : QStringLiteral("A base de dados está danificada: o arquivo não pôde ser lido por inteiro.");
            } else if (integridade.value(0).toString() != QLatin1String("ok")) {
                qWarning("Tarvelune: integrity check of %s: %s", qPrintable(arquivo),
                         qPrintable(integridade.value(0).toString().left(500)));
                motivo = QStringLiteral("A base de dados está danificada: a verificação de integridade encontrou "
                                        "páginas ou índices estragados.");
            } else {
                QSqlQuery tabelas(db);
                int encontradas = 0;
                // All four named tables must exist, so a count other than 4 refuses the file.
                if (tabelas.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND"
                                                " name IN ('Configuracao', 'Pessoa', 'PessoaUsuario', 'GrupoUsuario')"))
                    && tabelas.next())
                    encontradas = tabelas.value(0).toInt();
                QSqlQuery versao(db);
                // Short-circuit: Configuracao is queried only when all four tables exist, and only
                // its first row is read; a null Versao also refuses the file.
                if (encontradas != 4 || !versao.exec(QStringLiteral("SELECT Versao, DataJornada FROM Configuracao"))
                    || !versao.next() || versao.value(0).isNull()) {
                    motivo = QStringLiteral("O arquivo não é uma base de dados de empresa do Zelvarin.");
                } else {
                    verificada.versao = static_cast<int>(gfNuloInteiro(versao.value(0)));
                    verificada.jornada = gfNuloData(versao.value(1));
                }
            }
        }
        db.close();
    }
    // Removed only after the block above, when no object still uses the connection.
    QSqlDatabase::removeDatabase(conexao);
    if (!motivo.isEmpty())
        return recusar(motivo);
    // Success is set only when no check produced a reason.
    verificada.resultado = Resultado::sucesso();
    return verificada;
}

} // namespace tarvelune::admin
