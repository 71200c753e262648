#include "admin/backup/CopiaBase.h"

#include "common/sql/NullValues.h"
#include "platform/db/Database.h"
#include "platform/db/SqliteFolding.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QUuid>

#include <sqlite3.h>

namespace tarvelune::admin {

namespace {

constexpr int kPaginasPorPasso = 256;

sqlite3* handleSqlite(Database& database)
{
    const QVariant handle = database.handle().driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

QString textoErro(sqlite3* db)
{
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("sem conexão");
}

void removerComAnexos(const QString& arquivo)
{
    QFile::remove(arquivo);
    QFile::remove(arquivo + QStringLiteral("-wal"));
    QFile::remove(arquivo + QStringLiteral("-shm"));
    QFile::remove(arquivo + QStringLiteral("-journal"));
}

// Keeps one read snapshot of the source open while the backup steps run, so
// writers elsewhere never make it start over and the copy is one moment.
class LeituraFixa {
public:
    explicit LeituraFixa(sqlite3* db) : m_db(db)
    {
        if (sqlite3_get_autocommit(m_db) == 0)
            return; // already inside a transaction: that one holds the snapshot
        if (sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK)
            return;
        m_aberta = true;
        sqlite3_exec(m_db, "SELECT COUNT(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    }
    ~LeituraFixa()
    {
        if (m_aberta)
            sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
    }

private:
    sqlite3* m_db;
    bool m_aberta = false;
};

} // namespace

QString nomeArquivoBackup(const QString& pasta, const QDate& jornada, const QTime& agora)
{
    const QString nome = QStringLiteral("Tarvelune") + jornada.toString(QStringLiteral("ddMMyyyy")) + u'_'
        + agora.toString(QStringLiteral("hhmm")) + QStringLiteral(".db");
    return QDir(pasta).filePath(nome);
}

Resultado copiarBase(Database& origem, const QString& destino, const ProgressoCopia& progresso)
{
    if (origem.dialect() != Dialect::Sqlite || !origem.isOpen())
        return Resultado::recusado(QString(), QStringLiteral("O Backup pelo sistema é feito apenas na base de dados local (SQLite)."));
    sqlite3* fonte = handleSqlite(origem);
    if (!fonte)
        return Resultado::falhou(QStringLiteral("A conexão com a base de dados não permite o Backup."));

    const QFileInfo alvo(destino);
    if (!alvo.dir().exists())
        return Resultado::recusado(QString(), QStringLiteral("A pasta ") + QDir::toNativeSeparators(alvo.absolutePath())
                                   + QStringLiteral(" não existe."));
    const QString parcial = alvo.dir().filePath(
        QStringLiteral(".%1.%2.parcial").arg(alvo.fileName(), QUuid::createUuid().toString(QUuid::Id128)));

    sqlite3* copia = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(parcial).constData(), &copia, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr)
        != SQLITE_OK) {
        const QString erro = textoErro(copia);
        sqlite3_close(copia);
        removerComAnexos(parcial);
        return Resultado::falhou(QStringLiteral("Não foi possível gravar o arquivo ")
                                 + QDir::toNativeSeparators(destino) + QStringLiteral(" (") + erro + u')');
    }

    QString erro;
    {
        LeituraFixa snapshot(fonte);
        sqlite3_backup* backup = sqlite3_backup_init(copia, "main", fonte, "main");
        if (!backup) {
            erro = textoErro(copia);
        } else {
            int rc = SQLITE_OK;
            do {
                rc = sqlite3_backup_step(backup, kPaginasPorPasso);
                if (progresso) {
                    const int total = sqlite3_backup_pagecount(backup);
                    progresso(total - sqlite3_backup_remaining(backup), total);
                }
                if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
                    sqlite3_sleep(50);
            } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
            if (sqlite3_backup_finish(backup) != SQLITE_OK || rc != SQLITE_DONE)
                erro = textoErro(copia);
        }
    }
    // The copy is a file on its own: no journal left beside it.
    if (erro.isEmpty() && sqlite3_exec(copia, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr) != SQLITE_OK)
        erro = textoErro(copia);
    sqlite3_close(copia);
    if (!erro.isEmpty()) {
        removerComAnexos(parcial);
        return Resultado::falhou(QStringLiteral("Não foi possível gravar o arquivo ")
                                 + QDir::toNativeSeparators(destino) + QStringLiteral(" (") + erro + u')');
    }

    const BaseVerificada verificada = verificarBase(parcial);
    if (!verificada.resultado.ok()) {
        removerComAnexos(parcial);
        return Resultado::falhou(QStringLiteral("A cópia gravada não passou na verificação: ")
                                 + verificada.resultado.mensagem);
    }
    if (QFile::exists(destino) && !QFile::remove(destino)) {
        removerComAnexos(parcial);
        return Resultado::falhou(QStringLiteral("Não foi possível substituir o arquivo ")
                                 + QDir::toNativeSeparators(destino) + u'.');
    }
    if (!QFile::rename(parcial, destino)) {
        removerComAnexos(parcial);
        return Resultado::falhou(QStringLiteral("Não foi possível gravar o arquivo ") + QDir::toNativeSeparators(destino)
                                 + u'.');
    }
    return Resultado::sucesso();
}

BaseVerificada verificarBase(const QString& arquivo)
{
    BaseVerificada verificada;
    const auto recusar = [&verificada](const QString& motivo) {
        verificada.resultado = Resultado::recusado(QString(), motivo);
        return verificada;
    };
    if (!QFileInfo(arquivo).isFile())
        return recusar(QStringLiteral("O arquivo ") + QDir::toNativeSeparators(arquivo) + QStringLiteral(" não existe."));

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
            if (!integridade.exec(QStringLiteral("PRAGMA integrity_check")) || !integridade.next()) {
                const QString erro = integridade.lastError().text();
                motivo = erro.contains(QLatin1String("not a database"), Qt::CaseInsensitive) || erro.isEmpty()
                    ? QStringLiteral("O arquivo não é uma base de dados válida.")
                    : QStringLiteral("A base de dados está danificada (") + erro + QStringLiteral(").");
            } else if (integridade.value(0).toString() != QLatin1String("ok")) {
                motivo = QStringLiteral("A base de dados está danificada (verificação de integridade: ")
                    + integridade.value(0).toString() + QStringLiteral(").");
            } else {
                QSqlQuery tabelas(db);
                int encontradas = 0;
                if (tabelas.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND"
                                                " name IN ('Configuracao', 'Pessoa', 'PessoaUsuario', 'GrupoUsuario')"))
                    && tabelas.next())
                    encontradas = tabelas.value(0).toInt();
                QSqlQuery versao(db);
                if (encontradas != 4 || !versao.exec(QStringLiteral("SELECT Versao FROM Configuracao"))
                    || !versao.next() || versao.value(0).isNull())
                    motivo = QStringLiteral("O arquivo não é uma base de dados de empresa do Zelvarin.");
                else
                    verificada.versao = static_cast<int>(gfNuloInteiro(versao.value(0)));
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(conexao);
    if (!motivo.isEmpty())
        return recusar(motivo);
    verificada.resultado = Resultado::sucesso();
    return verificada;
}

} // namespace tarvelune::admin
