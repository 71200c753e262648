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

// Where the copy goes: an existing folder.
Resultado pastaDoBackup(const QString& pasta)
{
    if (!QFileInfo(pasta).isDir())
        return Resultado::recusado(QString(), QStringLiteral("A pasta ") + QDir::toNativeSeparators(pasta)
                                   + QStringLiteral(" não existe."));
    return Resultado::sucesso();
}

// Writes a backup into `pasta` with `copiar`, which fills the partial file
// it is given; checks it and gives it the first free name of the moment. The
// name carries `jornada`, else the working date the copy holds, else `hoje`.
Resultado gravarBackup(const QString& pasta, const QDate& jornada, const QDate& hoje, const QTime& agora,
                       QString* arquivo, int esperaMaximaMs,
                       const std::function<SqliteCopyOutcome(const QString&)>& copiar)
{
    if (Resultado r = pastaDoBackup(pasta); !r.ok())
        return r;
    // What backups stopped earlier left here goes first.
    removeStalePartialFiles(pasta);
    PartialFile parcial(nomeArquivoBackup(pasta, jornada, agora));
    if (!parcial.ok())
        return Resultado::falhou(QStringLiteral("Não foi possível gravar na pasta ") + QDir::toNativeSeparators(pasta)
                                 + QStringLiteral(" (") + parcial.error() + u')');
    const SqliteCopyOutcome copia = copiar(parcial.path());
    if (copia.busy) {
        qWarning("Tarvelune: backup gave up waiting for the database: %s", qPrintable(copia.engineText));
        const int segundos = qMax(1, esperaMaximaMs / 1000);
        return Resultado::falhou(QStringLiteral("A base de dados ficou bloqueada por outro programa durante mais de ")
                                     + (segundos == 1 ? QStringLiteral("1 segundo") : QStringLiteral("%1 segundos").arg(segundos))
                                     + QStringLiteral(" e a cópia não foi feita. Tente novamente quando ela for liberada."),
                                 copia.engineText);
    }
    if (!copia.ok())
        return Resultado::falhou(QStringLiteral("Não foi possível gravar na pasta ") + QDir::toNativeSeparators(pasta)
                                 + QStringLiteral(" (") + copia.engineText + u')');

    const BaseVerificada verificada = verificarBase(parcial.path());
    if (!verificada.resultado.ok())
        return Resultado::falhou(QStringLiteral("A cópia gravada não passou na verificação: ")
                                 + verificada.resultado.mensagem);
    const QDate dia = jornada.isValid() ? jornada : verificada.jornada.isValid() ? verificada.jornada : hoje;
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
            return Resultado::falhou(QStringLiteral("Não foi possível gravar o arquivo ") + QDir::toNativeSeparators(nome)
                                     + QStringLiteral(" (") + parcial.error() + u')');
        }
    }
}

} // namespace

QString nomeArquivoBackup(const QString& pasta, const QDate& jornada, const QTime& agora, int ordem)
{
    QString nome = QStringLiteral("Tarvelune") + jornada.toString(QStringLiteral("ddMMyyyy")) + u'_'
        + agora.toString(QStringLiteral("hhmmss"));
    if (ordem > 1)
        nome += u'_' + QString::number(ordem);
    return QDir(pasta).filePath(nome + QStringLiteral(".db"));
}

Resultado copiarBase(Database& origem, const QString& pasta, const QDate& jornada, const QTime& agora,
                     QString* arquivo, const ProgressoCopia& progresso, int esperaMaximaMs)
{
    if (origem.dialect() != Dialect::Sqlite || !origem.isOpen())
        return Resultado::recusado(QString(), QStringLiteral("O Backup pelo sistema é feito apenas na base de dados local (SQLite)."));
    sqlite3* fonte = sqliteHandle(origem.handle());
    if (!fonte)
        return Resultado::falhou(QStringLiteral("A conexão com a base de dados não permite o Backup."));
    return gravarBackup(pasta, jornada, jornada, agora, arquivo, esperaMaximaMs, [&](const QString& parcial) {
        return copySqliteDatabase(fonte, parcial, esperaMaximaMs, progresso);
    });
}

Resultado copiarArquivoBase(const QString& base, const QString& pasta, const QDateTime& agora, QString* arquivo,
                            int esperaMaximaMs)
{
    if (!QFileInfo(base).isFile())
        return Resultado::falhou(QStringLiteral("A base de dados ") + QDir::toNativeSeparators(base)
                                 + QStringLiteral(" não foi encontrada."));
    return gravarBackup(pasta, QDate(), agora.date(), agora.time(), arquivo, esperaMaximaMs, [&](const QString& parcial) {
        return copySqliteFile(base, parcial, SqliteFileUse::InUse, esperaMaximaMs);
    });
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
    QSqlDatabase::removeDatabase(conexao);
    if (!motivo.isEmpty())
        return recusar(motivo);
    verificada.resultado = Resultado::sucesso();
    return verificada;
}

} // namespace tarvelune::admin
