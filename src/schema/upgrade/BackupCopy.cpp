#include "schema/upgrade/BackupCopy.h"

#include "platform/db/Database.h"
#include "platform/db/SqliteCopy.h"
#include "platform/system/PartialFile.h"

#include <QDir>
#include <QFileInfo>

namespace tarvelune {

namespace {

// How long the copy waits on a lock another workstation holds.
constexpr int kEsperaCopiaMs = 15000;

} // namespace

QString nomeCopiaAtualizacao(const QString& arquivoBase, int versaoAntesDoPasso)
{
    const QFileInfo info(arquivoBase);
    QString nome = QStringLiteral("Cópia de ") + info.completeBaseName() + QStringLiteral(" 10")
        + QString::number(versaoAntesDoPasso);
    if (!info.suffix().isEmpty())
        nome += u'.' + info.suffix();
    return info.dir().filePath(nome);
}

bool baseEmArquivo(const Database& database)
{
    return database.dialect() == Dialect::Sqlite;
}

bool copiarBaseAberta(Database& database, const QString& destino, QString& erro)
{
    if (!baseEmArquivo(database)) {
        erro = QStringLiteral("not a file database");
        return false;
    }
    // A consistent snapshot through the open connection, written beside the
    // target for its owner only (it holds the password hashes) and then put
    // in place.
    PartialFile parcial(destino);
    if (!parcial.ok()) {
        erro = parcial.error();
        return false;
    }
    const SqliteCopyOutcome copia = copySqliteDatabase(sqliteHandle(database.handle()), parcial.path(), kEsperaCopiaMs);
    if (!copia.ok()) {
        erro = copia.engineText;
        return false;
    }
    if (!parcial.replaceTarget()) {
        erro = parcial.error();
        return false;
    }
    return true;
}

} // namespace tarvelune
