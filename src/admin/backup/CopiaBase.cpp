#include "admin/backup/CopiaBase.h"

#include "common/sql/NullValues.h"
#include "platform/db/Database.h"
#include "platform/db/SqliteCopy.h"
#include "platform/db/SqliteFolding.h"
#include "platform/system/PartialFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QUuid>

namespace tarvelune::admin {

namespace {

// How long a backup waits, in all, on a lock another program holds.
constexpr int kEsperaMaximaMs = 30000;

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
    sqlite3* fonte = sqliteHandle(origem.handle());
    if (!fonte)
        return Resultado::falhou(QStringLiteral("A conexão com a base de dados não permite o Backup."));

    const QFileInfo alvo(destino);
    if (!alvo.dir().exists())
        return Resultado::recusado(QString(), QStringLiteral("A pasta ") + QDir::toNativeSeparators(alvo.absolutePath())
                                   + QStringLiteral(" não existe."));
    PartialFile parcial(destino);
    if (!parcial.ok())
        return Resultado::falhou(QStringLiteral("Não foi possível gravar o arquivo ") + QDir::toNativeSeparators(destino)
                                 + QStringLiteral(" (") + parcial.error() + u')');
    const SqliteCopyOutcome copia = copySqliteDatabase(fonte, parcial.path(), kEsperaMaximaMs, progresso);
    if (!copia.ok())
        return Resultado::falhou(QStringLiteral("Não foi possível gravar o arquivo ")
                                 + QDir::toNativeSeparators(destino) + QStringLiteral(" (") + copia.engineText + u')');

    const BaseVerificada verificada = verificarBase(parcial.path());
    if (!verificada.resultado.ok())
        return Resultado::falhou(QStringLiteral("A cópia gravada não passou na verificação: ")
                                 + verificada.resultado.mensagem);
    if (!parcial.replaceTarget())
        return Resultado::falhou(QStringLiteral("Não foi possível gravar o arquivo ") + QDir::toNativeSeparators(destino)
                                 + u'.');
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
