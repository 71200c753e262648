#pragma once
#include "common/session/Session.h"
#include "platform/db/ConnectionParameters.h"
#include "platform/db/Database.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace tarvelune::test {

enum class TestEngine { Sqlite, PostgreSql, Odbc };

// A prepared database that new test databases start as a copy of: an SQLite
// file, or a database on the test server used as CREATE DATABASE's template.
struct TestDatabaseTemplate {
    QString sqliteFile;
    QString serverDatabase;
    QString error; // why the template could not be made
};

// The engine a test runs on, from TARVELUNE_TEST_ENGINE (sqlite, postgresql, odbc).
TestEngine testEngine();
QString testEngineName();

// A fresh, empty database for one test on the chosen engine: an SQLite file in
// a temporary folder, or a new database on the test PostgreSQL server (which
// the test command starts), reached directly or through the ODBC DSN
// "Tarvelune". It is the current connection of the session while it lives and
// is dropped afterwards.
class TestDatabase {
public:
    explicit TestDatabase(TestEngine engine = testEngine());
    // A copy of a prepared database instead of an empty one.
    explicit TestDatabase(const TestDatabaseTemplate& from, TestEngine engine = testEngine());
    ~TestDatabase();

    bool isReady() const { return m_ready; }
    const QString& error() const { return m_error; }

    Database& db() { return m_database; }
    TestEngine engine() const { return m_engine; }
    Dialect dialect() const { return m_database.dialect(); }

    // The configuration-file values that open this database.
    ConfigValues config() const { return m_config; }
    ConnectionParameters parameters() const;
    // Another connection to the same database (another workstation).
    std::unique_ptr<Database> openAnother() const;
    // The folder of the SQLite file (and of everything a test writes).
    QString folder() const { return m_folder.path(); }

private:
    void create(const TestDatabaseTemplate& from);
    bool createServerDatabase(const QString& templateDatabase);
    void dropServerDatabase();

    TestEngine m_engine;
    QTemporaryDir m_folder;
    Database m_database;
    ConfigValues m_config;
    QString m_serverDatabase;
    bool m_ready = false;
    QString m_error;
};

// Runs one administrative statement (CREATE/DROP DATABASE) on the test server.
bool adminExecOnTestServer(const QString& statement, QString& error);
// The configuration values that reach a database of the test server by name.
ConfigValues serverConfig(const QString& databaseName);

// Opens the test database or fails the running test with the reason.
#define TARVELUNE_OPEN_TEST_DATABASE(name)                                                        \
    ::tarvelune::test::TestDatabase name;                                                         \
    QVERIFY2(name.isReady(), qPrintable(name.error()))

} // namespace tarvelune::test
