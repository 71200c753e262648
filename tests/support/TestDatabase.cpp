/*
 * Gives each test its own database on the engine chosen by TARVELUNE_TEST_ENGINE and removes it
 * afterwards. Construction runs create, which either makes an SQLite file in the object's
 * temporary folder (empty, or a copy of the template file) or asks createServerDatabase for a new
 * server database, and then opens the connection from m_config. Server work goes through
 * adminExec, a short-lived connection to the maintenance database that runs one CREATE or DROP
 * DATABASE. The destructor undoes this in reverse: it detaches the session's current connection if
 * it is this one, closes it and drops the server database.
 */
#include "TestDatabase.h"

#include "shell/config/Connection.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace tarvelune::test {

namespace {

QString serverHost() { return qEnvironmentVariable("TARVELUNE_TEST_PG_HOST", QStringLiteral("127.0.0.1")); }
// qEnvironmentVariableIntValue gives 0 when the variable is unset or not a number;
// createServerDatabase refuses to go on with that.
int serverPort() { return qEnvironmentVariableIntValue("TARVELUNE_TEST_PG_PORT"); }
QString serverUser() { return qEnvironmentVariable("TARVELUNE_TEST_PG_USER", QStringLiteral("postgres")); }

// Runs one administrative statement on the server's maintenance database.
bool adminExec(const QString& statement, QString& error)
{
    static QAtomicInteger<int> counter;
    // Each call takes a new connection name from the atomic counter, so no two calls share a named
    // connection.
    const QString name = QStringLiteral("tarvelune-test-admin-%1").arg(counter.fetchAndAddRelaxed(1));
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(serverHost());
        db.setPort(serverPort());
        db.setUserName(serverUser());
        // Connects to postgres rather than to the database the statement names, since PostgreSQL
        // refuses to drop the database a session is on.
        db.setDatabaseName(QStringLiteral("postgres"));
        if (!db.open()) {
            error = QStringLiteral("cannot reach the test PostgreSQL server at %1:%2 (%3)")
                        .arg(serverHost())
                        .arg(serverPort())
                        .arg(db.lastError().text());
        } else {
            QSqlQuery query(db);
            ok = query.exec(statement);
            if (!ok)
                error = query.lastError().text();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

} // namespace

TestEngine testEngine()
{
    // Case is ignored; a missing value, or any value other than postgresql or odbc, means SQLite.
    const QString name = qEnvironmentVariable("TARVELUNE_TEST_ENGINE", QStringLiteral("sqlite")).toLower();
    if (name == u"postgresql") return TestEngine::PostgreSql;
    if (name == u"odbc") return TestEngine::Odbc;
    return TestEngine::Sqlite;
}

QString testEngineName()
{
    switch (testEngine()) {
    case TestEngine::Sqlite: return QStringLiteral("sqlite");
    case TestEngine::PostgreSql: return QStringLiteral("postgresql");
    case TestEngine::Odbc: return QStringLiteral("odbc");
    }
    return {};
}

bool adminExecOnTestServer(const QString& statement, QString& error)
{
    return adminExec(statement, error);
}

ConfigValues serverConfig(const QString& databaseName)
{
    ConfigValues config;
    config.tipoAcesso = QStringLiteral("POSTGRESQL");
    config.servidor = QStringLiteral("%1:%2").arg(serverHost()).arg(serverPort());
    config.usuario = serverUser();
    config.nomeBase = databaseName;
    return config;
}

TestDatabase::TestDatabase(TestEngine engine) : m_engine(engine)
{
    create({});
}

TestDatabase::TestDatabase(const TestDatabaseTemplate& from, TestEngine engine) : m_engine(engine)
{
    // A template that failed passes its error on and leaves isReady false; nothing is created.
    if (!from.error.isEmpty()) {
        m_error = from.error;
        return;
    }
    create(from);
}

void TestDatabase::create(const TestDatabaseTemplate& from)
{
    // Checked first because the folder holds the SQLite file and whatever a test writes.
    if (!m_folder.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return;
    }
    switch (m_engine) {
    case TestEngine::Sqlite: {
        m_config.tipoAcesso = QStringLiteral("SQLITE");
        m_config.caminhoRede = m_folder.path();
        // The embedded engine opens only an existing file: start from an empty
        // one, or from a copy of the template.
        const QString path = QDir(m_folder.path()).filePath(expectedDatabaseFileName());
        if (!from.sqliteFile.isEmpty()) {
            // QFile::copy refuses an existing target; the folder is new, so the path is free.
            if (!QFile::copy(from.sqliteFile, path)) {
                m_error = QStringLiteral("cannot copy the template database");
                return;
            }
            // Makes the copy writable by its owner whatever permissions the template file had.
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
            break;
        }
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            m_error = QStringLiteral("cannot create the database file");
            return;
        }
        break;
    }
    case TestEngine::PostgreSql:
    case TestEngine::Odbc:
        // An empty serverDatabase, as from the empty-database constructor, creates the database
        // with no TEMPLATE clause.
        if (!createServerDatabase(from.serverDatabase))
            return;
        break;
    }
    if (!abrirConexao(m_database, m_config)) {
        m_error = QStringLiteral("cannot open the test database: ") + m_database.openError();
        return;
    }
    m_ready = true;
}

TestDatabase::~TestDatabase()
{
    // Clears the session's pointer so nothing is left pointing at a Database about to be
    // destroyed; the connection is closed before its database is dropped.
    if (Database::current() == &m_database)
        Database::setCurrent(nullptr);
    m_database.close();
    dropServerDatabase();
}

bool TestDatabase::createServerDatabase(const QString& templateDatabase)
{
    // Port 0 comes from an unset TARVELUNE_TEST_PG_PORT.
    if (serverPort() <= 0) {
        m_error = QStringLiteral("TARVELUNE_TEST_PG_PORT is not set: run the tests through scripts/test.sh");
        return false;
    }
    static QAtomicInteger<int> counter;
    if (m_engine == TestEngine::Odbc) {
        // The data source "Tarvelune" of the test command's odbc.ini names this
        // database; ODBC tests hold a lock so that only one uses it at a time.
        m_serverDatabase = QStringLiteral("tarvelune_odbc");
        QString ignored;
        // The name is fixed, so a database left by an earlier run is dropped first; CREATE
        // DATABASE would fail on it.
        adminExec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_serverDatabase), ignored);
    } else {
        // Process id plus counter: pid 4100 gives tarvelune_test_4100_0, then
        // tarvelune_test_4100_1.
        m_serverDatabase = QStringLiteral("tarvelune_test_%1_%2")
                               .arg(QCoreApplication::applicationPid())
                               .arg(counter.fetchAndAddRelaxed(1));
    }
    // PostgreSQL copies a template only while no other session is connected to it, which is why
    // fillTemplate closes its connection.
    const QString clause = templateDatabase.isEmpty() ? QString() : QStringLiteral(" TEMPLATE ") + templateDatabase;
    if (!adminExec(QStringLiteral("CREATE DATABASE %1%2").arg(m_serverDatabase, clause), m_error)) {
        // Cleared so the destructor drops no database this object did not make; m_error already
        // holds the server's reason.
        m_serverDatabase.clear();
        return false;
    }
    if (m_engine == TestEngine::PostgreSql) {
        m_config.tipoAcesso = QStringLiteral("POSTGRESQL");
        m_config.servidor = QStringLiteral("%1:%2").arg(serverHost()).arg(serverPort());
        m_config.usuario = serverUser();
        m_config.nomeBase = m_serverDatabase;
        return true;
    }
    // For ODBC only the access type is set; the DSN supplies the server and the database.
    m_config.tipoAcesso = QStringLiteral("ODBC");
    return true;
}

void TestDatabase::dropServerDatabase()
{
    if (m_serverDatabase.isEmpty())
        return;
    QString ignored;
    adminExec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_serverDatabase), ignored);
    m_serverDatabase.clear();
}

ConnectionParameters TestDatabase::parameters() const
{
    return connectionParameters(m_config);
}

std::unique_ptr<Database> TestDatabase::openAnother() const
{
    auto other = std::make_unique<Database>();
    // Returns nullptr when the second connection cannot be opened; its open error is not kept.
    if (!other->open(parameters()))
        return nullptr;
    return other;
}

} // namespace tarvelune::test
