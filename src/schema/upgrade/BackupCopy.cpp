#include "schema/upgrade/BackupCopy.h"

#include "platform/db/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

namespace tarvelune {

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
    // VACUUM INTO writes a consistent snapshot through the open connection
    // and needs a name that does not exist yet: write beside the target, then
    // put it in place.
    const QFileInfo alvo(destino);
    const QString parcial = alvo.dir().filePath(
        QStringLiteral(".%1.%2.parcial").arg(alvo.fileName(), QUuid::createUuid().toString(QUuid::Id128)));
    const DbResult copia = database.exec(SqlStatement(QStringLiteral("VACUUM INTO ?"), {parcial}));
    if (!copia.ok) {
        QFile::remove(parcial);
        erro = copia.description;
        return false;
    }
    if (QFile::exists(destino) && !QFile::remove(destino)) {
        QFile::remove(parcial);
        erro = QStringLiteral("cannot replace %1").arg(destino);
        return false;
    }
    if (!QFile::rename(parcial, destino)) {
        QFile::remove(parcial);
        erro = QStringLiteral("cannot write %1").arg(destino);
        return false;
    }
    return true;
}

} // namespace tarvelune
