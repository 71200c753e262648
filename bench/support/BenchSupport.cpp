/*
 * Sets up and times the benchmarks: it creates an empty company database, either in a fresh SQLite
 * file or as a new PostgreSQL database, reads the run count, and turns timer readings into
 * milliseconds and medians. The PostgreSQL helpers share servidorPostgres for their connection
 * settings and administrar for statements that must run outside the target database.
 * criarBaseVaziaPostgres drops any database of the same name before it creates one.
 */
#include "support/BenchSupport.h"

#include "common/security/PasswordHash.h"
#include "platform/db/Database.h"
#include "schema/create/NewDatabase.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>

#include <algorithm>

namespace tarvelune::bench {

bool abrirArquivoSqlite(Database& database, const QString& arquivo)
{
    // The temporary QFile creates or truncates the file and closes when the statement ends, before
    // the database opens it.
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

namespace {

ConnectionParameters servidorPostgres(const QString& nome)
{
    ConnectionParameters p;
    p.dialect = Dialect::PostgreSql;
    p.host = qEnvironmentVariable("TARVELUNE_TEST_PG_HOST");
    // An unset or non-numeric port reads as 0, which criarBaseVaziaPostgres rejects before it
    // connects.
    p.port = qEnvironmentVariableIntValue("TARVELUNE_TEST_PG_PORT");
    p.user = qEnvironmentVariable("TARVELUNE_TEST_PG_USER", QStringLiteral("postgres"));
    p.databaseName = nome;
    return p;
}

bool administrar(const QString& comando)
{
    // A short-lived connection to the server's postgres database, because the statement may create
    // or drop the very database a benchmark would otherwise connect to.
    Database admin;
    if (!admin.open(servidorPostgres(QStringLiteral("postgres"))))
        return false;
    return QSqlQuery(admin.handle()).exec(comando);
}

} // namespace

bool criarBaseVaziaPostgres(Database& database, const QString& nome)
{
    if (qEnvironmentVariable("TARVELUNE_TEST_PG_HOST").isEmpty()
        || qEnvironmentVariableIntValue("TARVELUNE_TEST_PG_PORT") <= 0)
        return false;
    // Dropping first keeps a database of the same name, left from an earlier run, from making
    // CREATE DATABASE fail.
    apagarBasePostgres(nome);
    if (!administrar(QStringLiteral("CREATE DATABASE %1").arg(nome)) || !database.open(servidorPostgres(nome)))
        return false;
    schema::NewCompany empresa{QStringLiteral("Empresa Ltda"), QStringLiteral("admin"), QStringLiteral("x"), {}, {}};
    empresa.senhaHash = hashPassword(QStringLiteral("senha"));
    return bool(schema::createCompanyDatabase(database, empresa));
}

bool abrirBasePostgres(Database& database, const QString& nome)
{
    return database.open(servidorPostgres(nome));
}

void apagarBasePostgres(const QString& nome)
{
    // WITH (FORCE) ends other sessions still connected so the drop is not refused; the result is
    // ignored.
    administrar(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(nome));
}

int execucoesPedidas(int argc, char* argv[], int padrao)
{
    // A non-numeric argument gives 0, since QString::toInt returns 0 when it fails.
    return argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : padrao;
}

QString carga()
{
    QFile arquivo(QStringLiteral("/proc/loadavg"));
    if (!arquivo.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    // QList::value yields an empty array for a missing field, so a short file prints blanks
    // instead of failing.
    const QList<QByteArray> partes = arquivo.readAll().split(' ');
    return QStringLiteral("load %1 %2 %3").arg(QString::fromLatin1(partes.value(0)), QString::fromLatin1(partes.value(1)),
                                               QString::fromLatin1(partes.value(2)));
}

double ms(const QElapsedTimer& relogio)
{
    // For example, 2 500 000 ns gives 2.5.
    return double(relogio.nsecsElapsed()) / 1e6;
}

double mediana(QList<double> tempos)
{
    if (tempos.isEmpty())
        return 0;
    std::sort(tempos.begin(), tempos.end());
    // For example, {4, 1, 3, 2} sorts to {1, 2, 3, 4}, and index 4/2 = 2 gives 3.
    return tempos.at(tempos.size() / 2);
}

QProcessEnvironment ambienteAbertura()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A platform or display already named is left alone, so only a headless run is sent offscreen;
    // the logging rule below is set in every case.
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")) && !env.contains(QStringLiteral("DISPLAY"))
        && !env.contains(QStringLiteral("WAYLAND_DISPLAY")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("tarvelune.abertura.info=true"));
    return env;
}

} // namespace tarvelune::bench
