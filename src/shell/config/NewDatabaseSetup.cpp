/*
 * Creates a company database, either as an SQLite file in a folder or as tables in a server
 * database. criarBaseArquivo validates the company, makes the folder, takes a per-file lock and
 * examines what already sits at the target name. It builds everything in a ".criando" file through
 * construir and preencher, syncs it, optionally writes the configuration file, then renames the
 * temporary file over the target. criarBaseServidor opens the server connection and runs preencher
 * directly. preencher refuses a database that already has tables and runs creation plus the
 * optional completar in one transaction. The configuration-text helpers return empty when
 * configLine rejects a value, and callers turn that into a refusal message.
 */
#include "shell/config/NewDatabaseSetup.h"

#include "platform/db/Database.h"
#include "platform/db/SqliteFileCheck.h"
#include "platform/system/FileLock.h"
#include "platform/system/PartialFile.h"
#include "platform/system/PrivateFiles.h"
#include "shell/config/ArquivoBase.h"
#include "shell/config/ConfigFile.h"
#include "shell/config/Connection.h"
#include "shell/config/MotivoConexao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tarvelune {

namespace {

// The configuration file written beside the new database, and only when none exists there.
const char* const kNomeConfiguracao = "Zelvarin.ocx";

// Leaves ok false and arquivo empty, so every failure carries only its message.
NovaBaseResultado falha(const QString& mensagem)
{
    NovaBaseResultado resultado;
    resultado.mensagem = mensagem;
    return resultado;
}

// True when the database already holds tables of its own.
bool temTabelas(Database& database)
{
    // SQLite counts its own table entries. A server counts base tables outside the listed system
    // schemas, so an empty server database reads 0 even though it has catalogs.
    const QString consulta = database.engine() == Dialect::Sqlite
        ? QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'")
        : QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema NOT IN "
                         "('information_schema', 'pg_catalog', 'sys') AND table_type = 'BASE TABLE'");
    return database.scalar(consulta).toInt() > 0;
}

NovaBaseResultado preencher(Database& database, const schema::NewCompany& empresa, const CompletarBase& completar)
{
    // Checked before the transaction begins, so a database already in use is left exactly as it
    // was.
    if (temTabelas(database))
        return falha(QStringLiteral("A base de dados já contém tabelas; nada foi alterado."));
    // One transaction for the tables, the company and whatever completes them.
    Transaction transacao(database);
    if (!transacao.started())
        return falha(QStringLiteral("Não foi possível iniciar a criação da base de dados."));
    // completar runs only when the company tables were created, and inside the same transaction.
    schema::ApplyResult criada = schema::createCompanyDatabase(database, empresa);
    if (criada && completar)
        criada = completar(database);
    // A failed commit becomes a failure whose statement is "COMMIT". descricaoFalhaCriacao then
    // shows its Portuguese error text as it stands.
    if (criada && !transacao.commit())
        criada = schema::ApplyResult::failure(QStringLiteral("COMMIT"), QStringLiteral("a gravação final falhou"));
    if (!criada) {
        // The log keeps at most 200 characters of the failing statement and the engine's error.
        // The person sees only the translated description.
        qWarning("Tarvelune: creating the database failed at %s: %s", qPrintable(criada.statement.left(200)),
                 qPrintable(criada.error));
        return falha(QStringLiteral("Não foi possível criar a base de dados: ") + descricaoFalhaCriacao(criada)
                     + QStringLiteral(". Nada foi criado."));
    }
    NovaBaseResultado resultado;
    resultado.ok = true;
    return resultado;
}

// Builds the complete database in `temporario`, on its own connection.
NovaBaseResultado construir(const QString& temporario, const schema::NewCompany& empresa, const CompletarBase& completar)
{
    // The owner's only (it holds the password hashes); the engine gives its
    // journal the same mode.
    if (QString erro; !createPrivateFile(temporario, &erro)) {
        qWarning("Tarvelune: creating %s failed: %s", qPrintable(temporario), qPrintable(erro));
        // Whether the parent folder is writable decides whether the message adds the permission
        // reason.
        const bool gravavel = QFileInfo(QFileInfo(temporario).absolutePath()).isWritable();
        return falha(QStringLiteral("Não foi possível criar o arquivo ") + QDir::toNativeSeparators(temporario)
                     + (gravavel ? QStringLiteral(".") : QStringLiteral(": não há permissão de gravação na pasta.")));
    }
    NovaBaseResultado resultado;
    Database database;
    // A connection of its own on the temporary file, separate from the session's current
    // connection.
    ConnectionParameters parametros;
    parametros.dialect = Dialect::Sqlite;
    parametros.sqliteFile = temporario;
    if (!database.open(parametros))
        return falha(QStringLiteral("Não foi possível abrir o arquivo ") + QDir::toNativeSeparators(temporario)
                     + QStringLiteral("."));
    resultado = preencher(database, empresa, completar);
    // Everything into the one file before it is renamed: a journal beside it
    // would not follow the new name.
    if (resultado.ok && !database.exec(QStringLiteral("PRAGMA journal_mode=DELETE")).ok)
        resultado = falha(QStringLiteral("Não foi possível concluir a gravação da base de dados."));
    // Closed on every path after a successful open, before the caller syncs and renames the file.
    database.close();
    return resultado;
}

} // namespace

QString descricaoFalhaCriacao(const schema::ApplyResult& falhaCriacao)
{
    const QString erro = falhaCriacao.error.toLower();
    // The rules are tried in order. "database is locked" reads as in use by another program, and
    // "attempt to write a readonly database" reads as not writable.
    if (erro.contains(u"disk is full") || erro.contains(u"no space") || erro.contains(u"disk full"))
        return QStringLiteral("o disco está cheio");
    if (erro.contains(u"readonly") || erro.contains(u"read-only") || erro.contains(u"read only"))
        return QStringLiteral("a base de dados não pode ser gravada");
    if (erro.contains(u"permission denied") || erro.contains(u"must be owner"))
        return QStringLiteral("não há permissão para criar as tabelas");
    if (erro.contains(u"locked") || erro.contains(u"busy"))
        return QStringLiteral("a base de dados está em uso por outro programa");
    // Our own texts are Portuguese already; an engine's are not shown.
    if (falhaCriacao.statement.isEmpty() || falhaCriacao.statement == u"COMMIT" || falhaCriacao.statement == u"BEGIN")
        return falhaCriacao.error;
    // Any other engine statement gets a generic sentence, so an English engine message never
    // reaches the person.
    return QStringLiteral("a base de dados recusou uma das gravações");
}


QString textoConfiguracaoArquivo(const QString& pasta)
{
    // configLine returns empty for a value that would not read back, and the whole text is then
    // empty. The lines end in CRLF.
    const QString caminho = configLine(QStringLiteral("CAMINHO_REDE"), QDir::toNativeSeparators(pasta));
    if (caminho.isEmpty())
        return {};
    return QStringLiteral("[CONFIGURACOES]\r\n") + caminho + QStringLiteral("\r\nTIPO_ACESSO = SQLITE\r\n");
}

QString textoConfiguracaoServidor(const ConfigValues& servidor, QString& recusa)
{
    // Each row holds the key, its value and the Portuguese subject used in a refusal. TIPO_ACESSO
    // is always written as POSTGRESQL, whatever servidor.tipoAcesso holds.
    const struct {
        const char* chave;
        QString valor;
        const char* nome;
    } linhas[] = {{"TIPO_ACESSO", QStringLiteral("POSTGRESQL"), "O tipo de acesso"},
                  {"SERVIDOR", servidor.servidor, "O servidor"},
                  {"USUARIO", servidor.usuario, "O usuário"},
                  {"SENHA", servidor.senha, "A senha"},
                  {"NOME_BASE", servidor.nomeBase, "O nome da base de dados"}};
    QString texto = QStringLiteral("[CONFIGURACOES]\r\n");
    for (const auto& linha : linhas) {
        const QString escrita = configLine(QString::fromLatin1(linha.chave), linha.valor);
        // The first value that cannot be written stops the loop. `recusa` names it and the result
        // is empty; on success `recusa` is not touched.
        if (escrita.isEmpty()) {
            recusa = QString::fromUtf8(linha.nome)
                + QStringLiteral(" contém aspas, quebras de linha ou espaços no início ou no fim, que o arquivo de "
                                 "configurações não comporta.");
            return {};
        }
        texto += escrita + QStringLiteral("\r\n");
    }
    return texto;
}

QString mensagemPastaSemConfiguracao(const QString& pasta)
{
    return QStringLiteral("O nome da pasta \"") + QDir::toNativeSeparators(pasta)
        + QStringLiteral("\" contém aspas, quebras de linha ou espaços no início ou no fim e não pode ser gravado no "
                         "arquivo de configurações. Escolha outra pasta.");
}

QString problemaPastaNovaBase(const QString& pasta)
{
    // A relative `pasta` is resolved against the current directory, as criarBaseArquivo does.
    const QString absoluta = QDir(pasta).absolutePath();
    if (textoConfiguracaoArquivo(absoluta).isEmpty())
        return mensagemPastaSemConfiguracao(absoluta);
    // A missing path or an existing folder is accepted. A regular file or anything else at that
    // name is refused.
    switch (pathKind(absoluta)) {
    case PathKind::Missing:
    case PathKind::Folder:
        return {};
    case PathKind::RegularFile:
    case PathKind::Other:
        break;
    }
    return QStringLiteral("O caminho ") + QDir::toNativeSeparators(absoluta)
        + QStringLiteral(" já existe e não é uma pasta. Escolha outra pasta.");
}

bool gravarArquivoConfiguracao(const QString& caminho, const QString& texto)
{
    return writePrivateFile(caminho, texto.toUtf8());
}

NovaBaseResultado criarBaseArquivo(const QString& pasta, const schema::NewCompany& empresa, bool escreverConfiguracao,
                                   const QString& nomeArquivo, const CompletarBase& completar)
{
    // Validation happens before any folder or file is made, so a refused company leaves the disk
    // unchanged.
    if (const QString problema = schema::validarNovaEmpresa(empresa); !problema.isEmpty())
        return falha(problema);
    const QString absoluta = QDir(pasta).absolutePath();
    // A name the configuration cannot carry is refused before the folder is made.
    if (escreverConfiguracao && textoConfiguracaoArquivo(absoluta).isEmpty())
        return falha(mensagemPastaSemConfiguracao(absoluta));
    if (!createPrivateFolders(absoluta))
        return falha(QStringLiteral("Não foi possível criar a pasta ") + QDir::toNativeSeparators(absoluta)
                     + QStringLiteral("."));
    const QString arquivo =
        QDir(absoluta).filePath(nomeArquivo.isEmpty() ? expectedDatabaseFileName() : nomeArquivo);
    const QString nome = QDir::toNativeSeparators(arquivo);

    // One creation (or restore) at a time in a folder; the lock of a process
    // that was stopped is taken over.
    FileLock trava(arquivo + QStringLiteral(".trava"));
    // When the lock cannot be taken within the wait, nothing in the folder is touched.
    const bool travada = trava.take(5000);
    if (!travada)
        return falha(QStringLiteral("Outra criação de base de dados está em andamento em ")
                     + QDir::toNativeSeparators(absoluta) + QStringLiteral("; tente novamente depois."));

    // A complete database is refused untouched. Leftovers that isReplaceableLeftover accepts go on
    // to be replaced. Any other state is refused with mensagemArquivoBase's text.
    const SqliteFileExam existente = examineSqliteFile(arquivo, 5000);
    if (existente.state == SqliteFileState::Complete)
        return falha(QStringLiteral("Já existe uma base de dados em ") + nome + QStringLiteral("; nada foi alterado."));
    if (!isReplaceableLeftover(existente.state))
        return falha(mensagemArquivoBase(arquivo, existente.state));

    // The database is built under another name, then renamed over whatever a
    // stopped creation left: the name only ever shows a complete database.
    const QString temporario = arquivo + QStringLiteral(".criando");
    // Remains of an earlier temporary build are cleared first so the new one starts from an empty
    // name.
    removeSqliteFiles(temporario);
    NovaBaseResultado resultado = construir(temporario, empresa, completar);
    // The data is forced to disk before the rename, so the final name never points at a file whose
    // content is still only in memory.
    if (resultado.ok && !syncFile(temporario))
        resultado = falha(QStringLiteral("Não foi possível gravar a base de dados no disco."));
    if (!resultado.ok) {
        // On any build or sync failure only the temporary files are removed, and the target name
        // keeps whatever it held.
        removeSqliteFiles(temporario);
        return resultado;
    }

    // The configuration first: one that names a database not yet in place is
    // harmless (the next creation puts it there), a database without it is not.
    const QString configuracao = QDir(absoluta).filePath(QString::fromLatin1(kNomeConfiguracao));
    QString avisoConfiguracao;
    // An existing configuration is never overwritten. A failed write only appends a warning to the
    // success message, and the database is still put in place.
    if (escreverConfiguracao && !QFileInfo::exists(configuracao)) {
        if (gravarArquivoConfiguracao(configuracao, textoConfiguracaoArquivo(absoluta)))
            resultado.configuracaoGravada = true;
        else
            avisoConfiguracao = QStringLiteral(" Não foi possível gravar ") + QDir::toNativeSeparators(configuracao)
                + QStringLiteral(".");
    }

    // Side files left under the target name are removed so they are not taken as belonging to the
    // new file. The new file itself was switched to journal_mode DELETE and needs none.
    QFile::remove(arquivo + QStringLiteral("-journal"));
    QFile::remove(arquivo + QStringLiteral("-wal"));
    QFile::remove(arquivo + QStringLiteral("-shm"));
    // If the rename fails the temporary build is discarded. A configuration written just before
    // stays, which the comment above allows.
    if (!replaceFile(temporario, arquivo)) {
        removeSqliteFiles(temporario);
        return falha(QStringLiteral("Não foi possível pôr a nova base de dados em ") + nome + QStringLiteral("."));
    }

    // arquivo is filled only on success, so callers can use it to tell a created file apart.
    resultado.arquivo = arquivo;
    resultado.mensagem = QStringLiteral("Base de dados criada em ") + nome + QStringLiteral(".") + avisoConfiguracao;
    return resultado;
}

NovaBaseResultado criarBaseServidor(const ConfigValues& config, const schema::NewCompany& empresa,
                                    const CompletarBase& completar)
{
    if (const QString problema = schema::validarNovaEmpresa(empresa); !problema.isEmpty())
        return falha(problema);
    const ConnectionParameters parametros = connectionParameters(config);
    // An SQLite or unsupported dialect is refused before any connection is tried.
    if (parametros.dialect == Dialect::Sqlite || !dialectIsSupported(parametros.dialect))
        return falha(QStringLiteral("A configuração não indica um servidor de base de dados (TIPO_ACESSO)."));
    Database database;
    // The engine's open error is passed only to choose the Portuguese cause; it is not shown.
    if (!database.open(parametros))
        return falha(motivoFalhaConexao(config, database.openError()));
    // One transaction on the server: a stopped creation leaves no table.
    NovaBaseResultado resultado = preencher(database, empresa, completar);
    database.close();
    // Success replaces preencher's empty message, and a failure keeps preencher's own text.
    if (resultado.ok)
        resultado.mensagem = QStringLiteral("Base de dados criada no servidor.");
    return resultado;
}

} // namespace tarvelune
