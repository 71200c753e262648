/*
 * Builds, once per process, the version-68 template database that schema fixtures copy, and offers
 * two helpers for test databases. version68Template keeps the result of makeTemplate in a
 * function-local static, so the first caller pays for it and every later caller gets the same
 * value, error included. makeTemplate makes an empty SQLite file or a server database, then
 * fillTemplate opens it, runs createCompanyDatabase with testCompany and closes it again. A server
 * template's name is kept in serverTemplateName, which dropServerTemplate reads when the
 * application object is destroyed.
 */
#include "SchemaFixture.h"

#include "common/security/PasswordHash.h"
#include "platform/db/Database.h"
#include "schema/create/NewDatabase.h"
#include "shell/config/Connection.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace tarvelune::test {

namespace {

schema::NewCompany testCompany()
{
    // Static, so the hash is computed on the first call and reused by every later company.
    static const QString hash = hashPassword(QString::fromUtf8(kTestAdminPassword));
    schema::NewCompany company;
    company.nomeEmpresa = QString::fromUtf8(kTestCompanyName);
    company.usuario = QString::fromUtf8(kTestAdminLogin);
    company.senhaHash = hash;
    return company;
}

QString describe(const schema::ApplyResult& result)
{
    return result.error + QStringLiteral(" [") + result.statement + QLatin1Char(']');
}

// Fills a database reached by `parameters`; the connection is closed afterwards
// so that the database can be copied.
QString fillTemplate(const ConnectionParameters& parameters)
{
    Database database;
    if (!database.open(parameters))
        return QStringLiteral("cannot open the template database: ") + database.openError();
    const schema::ApplyResult result = schema::createCompanyDatabase(database, testCompany());
    database.close();
    return result ? QString() : describe(result);
}

// One function-local static shared by makeTemplate, which sets it, and dropServerTemplate, which
// reads and clears it; empty means there is no server template to drop.
QString& serverTemplateName()
{
    static QString name;
    return name;
}

// Drops the server template while the application object still exists.
void dropServerTemplate()
{
    if (serverTemplateName().isEmpty())
        return;
    QString ignored;
    adminExecOnTestServer(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(serverTemplateName()), ignored);
    serverTemplateName().clear();
}

TestDatabaseTemplate makeTemplate()
{
    TestDatabaseTemplate made;
    if (testEngine() == TestEngine::Sqlite) {
        // Static so the folder, and the template file in it, outlive this call and stay until the
        // process exits.
        static QTemporaryDir folder;
        made.sqliteFile = QDir(folder.path()).filePath(QStringLiteral("template.db"));
        // Created empty first, because the embedded engine opens only an existing file.
        QFile(made.sqliteFile).open(QIODevice::WriteOnly);
        ConnectionParameters parameters;
        parameters.dialect = Dialect::Sqlite;
        parameters.sqliteFile = made.sqliteFile;
        made.error = fillTemplate(parameters);
        return made;
    }
    // The process id in the name keeps apart the templates of test processes running at the same
    // time.
    const QString name = QStringLiteral("tarvelune_tpl68_%1").arg(QCoreApplication::applicationPid());
    QString error;
    // On failure the name is never recorded, so nothing is dropped at exit.
    if (!adminExecOnTestServer(QStringLiteral("CREATE DATABASE %1").arg(name), error)) {
        made.error = QStringLiteral("cannot create the template database: ") + error;
        return made;
    }
    serverTemplateName() = name;
    // Registered only once the database exists; the routine runs when the application object is
    // destroyed.
    qAddPostRoutine(dropServerTemplate);
    made.serverDatabase = name;
    made.error = fillTemplate(connectionParameters(serverConfig(name)));
    return made;
}

} // namespace

QString removeSeededLocalities(Database& database)
{
    // Estado is emptied before Pais; the loop stops at the first failing statement and returns its
    // description.
    for (const char* text : {"DELETE FROM Estado", "DELETE FROM Pais"}) {
        const DbResult result = database.exec(QString::fromLatin1(text));
        if (!result.ok)
            return result.description;
    }
    return {};
}

QString createVersion68Schema(TestDatabase& database, int version)
{
    const schema::ApplyResult result = schema::createCompanyDatabase(database.db(), testCompany(), version);
    return result ? QString() : describe(result);
}

const TestDatabaseTemplate& version68Template()
{
    static const TestDatabaseTemplate made = makeTemplate();
    return made;
}

} // namespace tarvelune::test
