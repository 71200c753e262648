// "tarvelune --criar-base": the built program run end to end in a temporary folder.
#include "support/TestDatabase.h"

#include "common/security/PasswordHash.h"
#include "platform/db/Database.h"
#include "shell/config/ConfigFile.h"
#include "shell/config/Connection.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace tarvelune;
using namespace tarvelune::test;

class tst_CriarBase : public QObject {
    Q_OBJECT

private slots:
    void createsTheFileDatabaseAndItsConfiguration();
    void readsMissingValuesFromStandardInput();
    void keepsAnExistingConfiguration();
    void refusesAnExistingDatabase();
    void refusesIncompleteValues_data();
    void refusesIncompleteValues();
    void createsTheTablesOnTheServer();
};

namespace {

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

Run runProgram(const QStringList& arguments, const QByteArray& input = {})
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM")); // no screen is needed
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(TARVELUNE_EXECUTABLE), arguments);
    if (!process.waitForStarted())
        return {};
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(60000))
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

QString writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(content);
    return path;
}

// Opens a database file the program made and checks its company and administrator.
void checkDatabase(Database& database, const QString& company, const QString& login, const QString& password)
{
    QCOMPARE(database.scalar("SELECT Versao FROM Configuracao").toInt(), 68);
    QCOMPARE(database.scalar("SELECT b.Nome FROM Configuracao a, Pessoa b WHERE a.ClienteID = b.PessoaID").toString(),
             company);
    QCOMPARE(database.scalar("SELECT NomeAcesso FROM PessoaUsuario WHERE GrupoUsuarioID = 1").toString(), login);
    const QString stored = database.scalar("SELECT SenhaSistema FROM PessoaUsuario").toString();
    QVERIFY(verifyPassword(password, stored));
    QVERIFY(!stored.contains(password));
}

void checkFileDatabase(const QString& file, const QString& company, const QString& login, const QString& password)
{
    Database database;
    ConnectionParameters parameters;
    parameters.dialect = Dialect::Sqlite;
    parameters.sqliteFile = file;
    QVERIFY(database.open(parameters));
    checkDatabase(database, company, login, password);
}

} // namespace

void tst_CriarBase::createsTheFileDatabaseAndItsConfiguration()
{
    QTemporaryDir temp;
    const QString folder = temp.filePath("dados/Empresa Nova");
    const QString password = writeFile(temp.filePath("senha.txt"), "Pa55 com espaço\r\n");
    const Run run = runProgram({"--criar-base", folder, "--empresa", "Comércio Nova Era Ltda", "--usuario", "gerente",
                                "--senha-arquivo", password});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QVERIFY(run.out.contains("Tarvelune.db"));
    QVERIFY(!run.out.contains("Pa55"));

    checkFileDatabase(QDir(folder).filePath("Tarvelune.db"), QStringLiteral("Comércio Nova Era Ltda"),
                      QStringLiteral("gerente"), QStringLiteral("Pa55 com espaço"));

    ConfigValues config;
    QCOMPARE(readConfigFile(QDir(folder).filePath("Zelvarin.ocx"), config), ConfigReadResult::Read);
    QCOMPARE(config.tipoAcesso, QStringLiteral("SQLITE"));
    QCOMPARE(config.caminhoRede, QDir(folder).absolutePath());
}

void tst_CriarBase::readsMissingValuesFromStandardInput()
{
    QTemporaryDir temp;
    const Run run = runProgram({"--criar-base", temp.path(), "--usuario", "chefe"}, "Padaria Pão Doce\nsegredo#1\n");
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    checkFileDatabase(temp.filePath("Tarvelune.db"), QStringLiteral("Padaria Pão Doce"), QStringLiteral("chefe"),
                      QStringLiteral("segredo#1"));
}

void tst_CriarBase::keepsAnExistingConfiguration()
{
    QTemporaryDir temp;
    const QByteArray old = "[CONFIGURACOES]\r\nCAMINHO_REDE = /outro\r\nTIPO_ACESSO = SQLITE\r\n";
    writeFile(temp.filePath("Zelvarin.ocx"), old);
    const Run run = runProgram({"--criar-base", temp.path(), "--empresa", "E", "--usuario", "a"}, "s\n");
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QFile file(temp.filePath("Zelvarin.ocx"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), old);
}

void tst_CriarBase::refusesAnExistingDatabase()
{
    QTemporaryDir temp;
    const QByteArray content = "not a database, but someone's file";
    writeFile(temp.filePath("Tarvelune.db"), content);
    const Run run = runProgram({"--criar-base", temp.path(), "--empresa", "E", "--usuario", "a"}, "s\n");
    QCOMPARE(run.exitCode, 1);
    QVERIFY(run.err.contains("Já existe uma base de dados"));
    QFile file(temp.filePath("Tarvelune.db"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), content);
    QVERIFY(!QFile::exists(temp.filePath("Zelvarin.ocx")));
}

void tst_CriarBase::refusesIncompleteValues_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("input");
    QTest::newRow("no password") << QStringList{"--empresa", "E", "--usuario", "a"} << QByteArray();
    QTest::newRow("blank company") << QStringList{"--empresa", "  ", "--usuario", "a"} << QByteArray("s\n");
    QTest::newRow("nothing typed") << QStringList{} << QByteArray("\n\n\n");
}

void tst_CriarBase::refusesIncompleteValues()
{
    QFETCH(QStringList, options);
    QFETCH(QByteArray, input);
    QTemporaryDir temp;
    const Run run = runProgram(QStringList{"--criar-base", temp.path()} + options, input);
    QCOMPARE(run.exitCode, 1);
    QVERIFY(!run.err.isEmpty());
    QVERIFY(!QFile::exists(temp.filePath("Tarvelune.db")));
    QVERIFY(!QFile::exists(temp.filePath("Zelvarin.ocx")));
}

void tst_CriarBase::createsTheTablesOnTheServer()
{
    if (testEngine() != TestEngine::PostgreSql)
        QSKIP("runs on the postgresql engine");
    const QString name = QStringLiteral("tarvelune_criar_%1").arg(QCoreApplication::applicationPid());
    QString error;
    adminExecOnTestServer(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(name), error);
    QVERIFY2(adminExecOnTestServer(QStringLiteral("CREATE DATABASE %1").arg(name), error), qPrintable(error));

    QTemporaryDir temp;
    const ConfigValues server = serverConfig(name);
    const QString config = writeFile(temp.filePath("servidor.ocx"),
                                     QStringLiteral("[CONFIGURACOES]\r\nTIPO_ACESSO = POSTGRESQL\r\nSERVIDOR = %1\r\n"
                                                    "USUARIO = %2\r\nNOME_BASE = %3\r\n")
                                         .arg(server.servidor, server.usuario, name)
                                         .toUtf8());
    const QStringList arguments{"--criar-base", temp.filePath("naousada"), "--config", config, "--empresa",
                                "Servidor Ltda", "--usuario", "adm"};
    const Run run = runProgram(arguments, "senha-forte\n");
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QVERIFY(!QFile::exists(temp.filePath("naousada")));
    {
        Database database;
        QVERIFY(database.open(connectionParameters(server)));
        checkDatabase(database, QStringLiteral("Servidor Ltda"), QStringLiteral("adm"), QStringLiteral("senha-forte"));
    }
    // A database that already has tables is left alone.
    const Run again = runProgram(arguments, "outra\n");
    QCOMPARE(again.exitCode, 1);
    {
        Database database;
        QVERIFY(database.open(connectionParameters(server)));
        QCOMPARE(database.scalar("SELECT COUNT(*) FROM PessoaUsuario").toInt(), 1);
    }
    adminExecOnTestServer(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name), error);
}

QTEST_GUILESS_MAIN(tst_CriarBase)
#include "tst_criarbase.moc"
