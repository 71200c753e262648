#include "support/BenchSupport.h"

#include "common/security/PasswordHash.h"
#include "platform/db/Database.h"
#include "schema/create/NewDatabase.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>

namespace tarvelune::bench {

bool abrirArquivoSqlite(Database& database, const QString& arquivo)
{
    QFile(arquivo).open(QIODevice::WriteOnly);
    ConnectionParameters parametros;
    parametros.dialect = Dialect::Sqlite;
    parametros.sqliteFile = arquivo;
    return database.open(parametros);
}

bool criarBaseVazia(Database& database, const QString& pasta)
{
    if (!abrirArquivoSqlite(database, QDir(pasta).filePath(QStringLiteral("Tarvelune.db"))))
        return false;
    schema::NewCompany empresa{QStringLiteral("Empresa Ltda"), QStringLiteral("admin"), QStringLiteral("x"), {}, {}};
    empresa.senhaHash = hashPassword(QStringLiteral("senha"));
    return bool(schema::createCompanyDatabase(database, empresa));
}

int execucoesPedidas(int argc, char* argv[], int padrao)
{
    return argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : padrao;
}

double ms(const QElapsedTimer& relogio)
{
    return double(relogio.nsecsElapsed()) / 1e6;
}

double mediana(QList<double> tempos)
{
    if (tempos.isEmpty())
        return 0;
    std::sort(tempos.begin(), tempos.end());
    return tempos.at(tempos.size() / 2);
}

} // namespace tarvelune::bench
