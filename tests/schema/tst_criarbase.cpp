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

#include <sys/stat.h>
#include <sys/types.h>

using namespace tarvelune;
using namespace tarvelune::test;

// Runs the built executable as a child process, with arguments and standard input, then checks its
// exit code, its messages and the files it left. The tests here expect 0 for success, 1 for a
// refused creation and 2 for a mistyped command line.
class tst_CriarBase : public QObject {
    Q_OBJECT

private slots:
    void createsTheFileDatabaseAndItsConfiguration();
    void createsItsFilesForTheOwnerOnly();
    void readsMissingValuesFromStandardInput();
    void keepsAnExistingConfiguration();
    void refusesAnExistingDatabase();
    void replacesWhatAStoppedCreationLeft_data();
    void replacesWhatAStoppedCreationLeft();
    void refusesIncompleteValues_data();
    void refusesIncompleteValues();
    void refusesAMistypedCommandLine_data();
    void refusesAMistypedCommandLine();
    void refusesANameThatIsNotUtf8();
    void printsItsVersion();
    void printsItsHelpInPortuguese_data();
    void printsItsHelpInPortuguese();
    void createsTheTablesOnTheServer();
};

namespace {

// Result of one run. exitCode stays -1 when the program did not start or did not finish in time,
// so any comparison with 0, 1 or 2 fails.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// Starts the executable in folder, or in the test's own directory when folder is empty. It writes
// input, then closes standard input, so a program reading lines meets end of file instead of
// waiting. It waits up to 60 seconds and returns the exit code and both outputs decoded as UTF-8.
// A failed start or a timeout gives the default Run.
Run runProgram(const QStringList& arguments, const QByteArray& input = {}, const QString& folder = {})
{
    QProcess process;
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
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

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns the path so the call can stand where the path is needed. Empty content makes an empty
// file.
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
    // The schema version the program reports in printsItsVersion.
    QCOMPARE(database.scalar("SELECT Versao FROM Configuracao").toInt(), 68);
    // The company is the person that Configuracao.ClienteID points to.
    QCOMPARE(database.scalar("SELECT b.Nome FROM Configuracao a, Pessoa b WHERE a.ClienteID = b.PessoaID").toString(),
             company);
    // The administrator is the user in group 1.
    QCOMPARE(database.scalar("SELECT NomeAcesso FROM PessoaUsuario WHERE GrupoUsuarioID = 1").toString(), login);
    const QString stored = database.scalar("SELECT SenhaSistema FROM PessoaUsuario").toString();
    QVERIFY(verifyPassword(password, stored));
    // The stored value must verify against the password yet not contain it as plain text.
    QVERIFY(!stored.contains(password));
}

void checkFileDatabase(const QString& file, const QString& company, const QString& login, const QString& password)
{
    Database database;
    ConnectionParameters parameters;
    parameters.dialect = Dialect::Sqlite;
    parameters.sqliteFile = file;
    // A QVERIFY failure here returns only from this helper. The failure is still recorded for the
    // test.
    QVERIFY(database.open(parameters));
    checkDatabase(database, company, login, password);
}

} // namespace

void tst_CriarBase::createsTheFileDatabaseAndItsConfiguration()
{
    QTemporaryDir temp;
    const QString folder = temp.filePath("dados/Empresa Nova");
    // The password file ends in CR LF. The expected password loses the line end but keeps its
    // inner spaces.
    const QString password = writeFile(temp.filePath("senha.txt"), "Pa55 com espaço\r\n");
    const Run run = runProgram({"--criar-base", folder, "--empresa", "Comércio Nova Era Ltda", "--usuario", "gerente",
                                "--senha-arquivo", password});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QVERIFY(run.out.contains("Tarvelune.db"));
    // Standard output names the database file but never echoes the password.
    QVERIFY(!run.out.contains("Pa55"));

    // The folder is nested and has a space in its name, and neither level exists before the run.
    checkFileDatabase(QDir(folder).filePath("Tarvelune.db"), QStringLiteral("Comércio Nova Era Ltda"),
                      QStringLiteral("gerente"), QStringLiteral("Pa55 com espaço"));

    ConfigValues config;
    // With no --config given, the configuration is written inside the new folder.
    QCOMPARE(readConfigFile(QDir(folder).filePath("Zelvarin.ocx"), config), ConfigReadResult::Read);
    QCOMPARE(config.tipoAcesso, QStringLiteral("SQLITE"));
    QCOMPARE(config.caminhoRede, QDir(folder).absolutePath());
}

// The database holds the password hashes: it and its configuration are the
// owner's only even under a umask that lets everyone read.
void tst_CriarBase::createsItsFilesForTheOwnerOnly()
{
    QTemporaryDir temp;
    const QString folder = temp.filePath("dados");
    const QString password = writeFile(temp.filePath("senha.txt"), "senha-secreta\n");
    QProcess process;
    // umask(0) runs in the child before the executable starts. With no mask, only the modes the
    // program itself chooses decide the permissions.
    process.setChildProcessModifier([] { ::umask(0); });
    process.start(QStringLiteral(TARVELUNE_EXECUTABLE),
                  {"--criar-base", folder, "--empresa", "Empresa", "--usuario", "admin", "--senha-arquivo", password});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 0);
    for (const char* nome : {"Tarvelune.db", "Zelvarin.ocx"}) {
        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(QDir(folder).filePath(nome)).constData(), &info), 0);
        // The mode bits are printed in octal beside the file name, so a failure shows which file
        // was wrong. 600 is read and write for the owner only.
        QCOMPARE(QStringLiteral("%1 %2").arg(nome).arg(info.st_mode & 0777, 0, 8), QStringLiteral("%1 600").arg(nome));
    }
}

void tst_CriarBase::readsMissingValuesFromStandardInput()
{
    QTemporaryDir temp;
    // With only --usuario given, the company is read from the first input line and the password
    // from the second.
    const Run run = runProgram({"--criar-base", temp.path(), "--usuario", "chefe"}, "Padaria Pão Doce\nsegredo#1\n");
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    checkFileDatabase(temp.filePath("Tarvelune.db"), QStringLiteral("Padaria Pão Doce"), QStringLiteral("chefe"),
                      QStringLiteral("segredo#1"));
}

void tst_CriarBase::keepsAnExistingConfiguration()
{
    QTemporaryDir temp;
    // An existing configuration naming another path must survive byte for byte.
    const QByteArray old = "[CONFIGURACOES]\r\nCAMINHO_REDE = /outro\r\nTIPO_ACESSO = SQLITE\r\n";
    writeFile(temp.filePath("Zelvarin.ocx"), old);
    const Run run = runProgram({"--criar-base", temp.path(), "--empresa", "E", "--usuario", "a"}, "segredo\n");
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QFile file(temp.filePath("Zelvarin.ocx"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), old);
}

void tst_CriarBase::refusesAnExistingDatabase()
{
    // A complete company database is never touched; nor is someone's file.
    QTemporaryDir temp;
    const QStringList arguments{"--criar-base", temp.path(), "--empresa", "E", "--usuario", "a"};
    // The first run creates a complete database. The second run, with another password, must exit
    // 1 and leave the file's bytes as they were.
    QCOMPARE(runProgram(arguments, "primeira-senha\n").exitCode, 0);
    const QByteArray complete = readFile(temp.filePath("Tarvelune.db"));
    const Run again = runProgram(arguments, "segunda-senha\n");
    QCOMPARE(again.exitCode, 1);
    QVERIFY2(again.err.contains("Já existe uma base de dados"), qPrintable(again.err));
    QCOMPARE(readFile(temp.filePath("Tarvelune.db")), complete);

    QTemporaryDir other;
    // A file that is not a database is refused the same way, and no configuration is written
    // beside it.
    const QByteArray content = "not a database, but someone's file";
    writeFile(other.filePath("Tarvelune.db"), content);
    const Run run = runProgram({"--criar-base", other.path(), "--empresa", "E", "--usuario", "a"}, "segredo\n");
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains("não é uma base de dados"), qPrintable(run.err));
    QCOMPARE(readFile(other.filePath("Tarvelune.db")), content);
    QVERIFY(!QFile::exists(other.filePath("Zelvarin.ocx")));
}

void tst_CriarBase::replacesWhatAStoppedCreationLeft_data()
{
    // Each row leaves what an interrupted creation could leave, which the next run must replace.
    QTest::addColumn<QString>("leftover");
    QTest::newRow("empty file") << "empty";
    QTest::newRow("empty database") << "no tables";
    QTest::newRow("tables without configuration") << "incomplete";
    QTest::newRow("a temporary file") << "temporary";
}

void tst_CriarBase::replacesWhatAStoppedCreationLeft()
{
    QFETCH(QString, leftover);
    QTemporaryDir temp;
    const QString arquivo = temp.filePath("Tarvelune.db");
    if (leftover == "empty") {
        // A zero-byte file with the database's name.
        writeFile(arquivo, {});
    } else if (leftover == "temporary") {
        // A half-written file carrying the .criando suffix beside where the database goes.
        writeFile(arquivo + ".criando", "half made");
    } else {
        Database database;
        ConnectionParameters parameters;
        parameters.dialect = Dialect::Sqlite;
        // writeFile creates the empty file and hands back its path for the connection.
        parameters.sqliteFile = writeFile(arquivo, {});
        QVERIFY(database.open(parameters));
        if (leftover == "no tables") {
            // The 4 KB file of an interrupted start: a header and nothing else.
            QVERIFY(database.exec(QStringLiteral("CREATE TABLE x (a)")).ok);
            QVERIFY(database.exec(QStringLiteral("DROP TABLE x")).ok);
        } else {
            // Two of the expected tables, with no rows and no full schema.
            QVERIFY(database.exec(QStringLiteral("CREATE TABLE Configuracao (Versao INTEGER)")).ok);
            QVERIFY(database.exec(QStringLiteral("CREATE TABLE Pessoa (PessoaID INTEGER)")).ok);
        }
        database.close();
    }
    const Run run = runProgram({"--criar-base", temp.path(), "--empresa", "Nova", "--usuario", "dono"}, "segredo\n");
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    // Every case ends with a full database and no temporary file left.
    checkFileDatabase(arquivo, QStringLiteral("Nova"), QStringLiteral("dono"), QStringLiteral("segredo"));
    QVERIFY(!QFile::exists(arquivo + ".criando"));
}

void tst_CriarBase::refusesIncompleteValues_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("says");
    const QStringList ea{"--empresa", "E", "--usuario", "a"};
    // No password option and no input exits 1 with a message about the password.
    QTest::newRow("no password") << ea << QByteArray() << 1 << "senha";
    // A blank option value is a mistyped command line.
    QTest::newRow("blank company") << QStringList{"--empresa", "  ", "--usuario", "a"} << QByteArray("segredo\n") << 2
                                   << "Informe o valor da opção --empresa";
    // Three empty lines: the first thing asked, the company, is missing.
    QTest::newRow("nothing typed") << QStringList{} << QByteArray("\n\n\n") << 1 << "empresa";
    QTest::newRow("blank password") << ea << QByteArray("      \n") << 1 << "espaços apenas não formam uma senha";
    QTest::newRow("one-character password") << ea << QByteArray("x\n") << 1 << "pelo menos 6 caracteres";
    // The padded value is 8 characters long, but trimming leaves "abc", 3 characters, so it fails
    // the 6-character minimum.
    QTest::newRow("short password, padded") << ea << QByteArray("  abc   \n") << 1 << "pelo menos 6 caracteres";
}

void tst_CriarBase::refusesIncompleteValues()
{
    QFETCH(QStringList, options);
    QFETCH(QByteArray, input);
    QFETCH(int, exitCode);
    QFETCH(QString, says);
    QTemporaryDir temp;
    // The rows differ only in options and input. In every row neither the database nor the
    // configuration may be made.
    const Run run = runProgram(QStringList{"--criar-base", temp.path()} + options, input);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.err.contains(says), qPrintable(run.err));
    QVERIFY(!QFile::exists(temp.filePath("Tarvelune.db")));
    QVERIFY(!QFile::exists(temp.filePath("Zelvarin.ocx")));
}

void tst_CriarBase::refusesAMistypedCommandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("says");
    QTest::newRow("option as the folder") << QStringList{"--criar-base", "--config", "F"}
                                          << "Falta o valor da opção --criar-base";
    QTest::newRow("demo: option as the folder") << QStringList{"--criar-demo", "--help-all"}
                                                << "Falta o valor da opção --criar-demo";
    QTest::newRow("stray argument") << QStringList{"--criar-base", "pasta", "outra"} << "Argumento inesperado";
    QTest::newRow("unknown option") << QStringList{"--criar-base", "pasta", "--empresas", "E"}
                                    << "Opção desconhecida: empresas";
    QTest::newRow("no folder") << QStringList{"--criar-demo"} << "Falta o valor da opção --criar-demo";
    QTest::newRow("empty folder") << QStringList{"--criar-demo="} << "Informe o valor da opção --criar-demo";
    QTest::newRow("twice") << QStringList{"--criar-base", "a", "--criar-base", "b"} << "mais de uma vez";
    // Names and files the command cannot use are refused before anything is
    // made (SENHA, FIFO and LONGA stand for files outside the folder).
    const QStringList ea{"--empresa", "E", "--usuario", "admin"};
    QTest::newRow("a quote in the folder's name")
        << QStringList{"--criar-base", "pasta\"x", "--senha-arquivo", "SENHA"} + ea << "contém aspas";
    QTest::newRow("a folder's name ending in a blank")
        << QStringList{"--criar-base", "pasta ", "--senha-arquivo", "SENHA"} + ea << "espaços no início ou no fim";
    QTest::newRow("demo: a folder's name ending in a blank") << QStringList{"--criar-demo", "demo "}
                                                            << "espaços no início ou no fim";
    QTest::newRow("a device as the password file")
        << QStringList{"--criar-base", "pasta", "--senha-arquivo", "/dev/zero"} + ea << "não é um arquivo comum";
    QTest::newRow("a pipe as the password file")
        << QStringList{"--criar-base", "pasta", "--senha-arquivo", "FIFO"} + ea << "não é um arquivo comum";
    QTest::newRow("a folder as the password file")
        << QStringList{"--criar-base", "pasta", "--senha-arquivo", "/tmp"} + ea << "é uma pasta";
    QTest::newRow("a password file without a line")
        << QStringList{"--criar-base", "pasta", "--senha-arquivo", "LONGA"} + ea << "não tem uma senha na primeira linha";
}

void tst_CriarBase::refusesAMistypedCommandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, says);
    QTemporaryDir fora;
    // The password file is placed in a separate folder, so the working directory below starts
    // empty.
    writeFile(fora.filePath("senha"), "senha-secreta\n");
    // 20000 bytes with no line break at all.
    writeFile(fora.filePath("longa"), QByteArray(20000, 'x'));
    // Makes a named pipe with owner-only mode for the pipe row.
    QCOMPARE(::mkfifo(QFile::encodeName(fora.filePath("fifo")).constData(), 0600), 0);
    // The ^ and $ anchors replace only an argument that is exactly the placeholder.
    arguments.replaceInStrings(QRegularExpression("^SENHA$"), fora.filePath("senha"));
    arguments.replaceInStrings(QRegularExpression("^FIFO$"), fora.filePath("fifo"));
    arguments.replaceInStrings(QRegularExpression("^LONGA$"), fora.filePath("longa"));
    QTemporaryDir temp;
    // Runs in an empty working directory, so a relative folder such as "pasta" would appear there
    // if it were made.
    const Run run = runProgram(arguments, {}, temp.path());
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains(says), qPrintable(run.err));
    // Nothing was made of the mistyped line: no folder named after an option.
    QCOMPARE(QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

// A name that is not UTF-8 would reach the program changed, and the folder
// made would not be the one named.
void tst_CriarBase::refusesANameThatIsNotUtf8()
{
    QTemporaryDir fora;
    const QString senha = writeFile(fora.filePath("senha"), "senha-secreta\n");
    QTemporaryDir temp;
    QProcess process;
    process.setWorkingDirectory(temp.path());
    // The shell builds the name with printf's octal escape because a QString argument would reach
    // the program UTF-8 encoded. $0 and $1 carry the executable and the password path, so neither
    // is pasted into the script text.
    process.start(QStringLiteral("/bin/sh"),
                  {"-c", "exec \"$0\" --criar-base \"$(printf 'caf\\351')\" --empresa E --usuario admin "
                         "--senha-arquivo \"$1\"",
                   QStringLiteral(TARVELUNE_EXECUTABLE), senha});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 2);
    const QString err = QString::fromUtf8(process.readAllStandardError());
    QVERIFY2(err.contains("não é texto UTF-8"), qPrintable(err));
    // Hidden is added so that even a dot file made by the program would show.
    QCOMPARE(QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

void tst_CriarBase::printsItsVersion()
{
    QProcess process;
    process.start(QStringLiteral(TARVELUNE_EXECUTABLE), {"--version"});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 0);
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    QVERIFY2(out.startsWith("tarvelune 1.68"), qPrintable(out));
    // The schema version in the version text matches the one checkDatabase expects.
    QVERIFY2(out.contains("versão 68 do esquema"), qPrintable(out));
}

void tst_CriarBase::printsItsHelpInPortuguese_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("names");
    // Help is asked for alone, after the command, in short form before the command, and in short
    // form after the demo command. Each row names an option that help must list.
    QTest::newRow("program") << QStringList{"--help"} << "--criar-demo <pasta>";
    QTest::newRow("creation, after the command") << QStringList{"--criar-base", "--help"} << "--senha-arquivo <arquivo>";
    QTest::newRow("creation, short") << QStringList{"-h", "--criar-base"} << "--empresa <nome>";
    QTest::newRow("demo") << QStringList{"--criar-demo", "-h"} << "--criar-demo <pasta>";
}

// Asking for help shows it, in Portuguese, and makes nothing.
void tst_CriarBase::printsItsHelpInPortuguese()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, names);
    QTemporaryDir temp;
    const Run run = runProgram(arguments, {}, temp.path());
    const QString& out = run.out;
    QCOMPARE(run.exitCode, 0);
    // The usage line and the options heading must be the Portuguese ones, with no English "Usage"
    // or "Options" left.
    QVERIFY2(out.startsWith(QStringLiteral("Uso: tarvelune [opções]\n")), qPrintable(out));
    QVERIFY2(out.contains(QStringLiteral("\nOpções:\n")) && out.contains(names), qPrintable(out));
    QVERIFY2(!out.contains(QStringLiteral("Usage")) && !out.contains(QStringLiteral("Options")), qPrintable(out));
    // Asking for help leaves the working directory empty.
    QCOMPARE(QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void tst_CriarBase::createsTheTablesOnTheServer()
{
    // Runs only when the tests use the PostgreSQL engine.
    if (testEngine() != TestEngine::PostgreSql)
        QSKIP("runs on the postgresql engine");
    // The database is named after this process's id, so two runs on one server do not collide.
    const QString name = QStringLiteral("tarvelune_criar_%1").arg(QCoreApplication::applicationPid());
    QString error;
    // Drops any database a stopped run left with the same name. Its error is not checked.
    adminExecOnTestServer(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(name), error);
    QVERIFY2(adminExecOnTestServer(QStringLiteral("CREATE DATABASE %1").arg(name), error), qPrintable(error));

    QTemporaryDir temp;
    const ConfigValues server = serverConfig(name);
    // The configuration points at the test server and at the new database by name.
    const QString config = writeFile(temp.filePath("servidor.ocx"),
                                     QStringLiteral("[CONFIGURACOES]\r\nTIPO_ACESSO = POSTGRESQL\r\nSERVIDOR = %1\r\n"
                                                    "USUARIO = %2\r\nNOME_BASE = %3\r\n")
                                         .arg(server.servidor, server.usuario, name)
                                         .toUtf8());
    // With --config naming a server, the tables are created there and the given folder is never
    // made.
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
    // FORCE ends other connections so the database can be dropped.
    adminExecOnTestServer(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name), error);
}

// No GUI application is needed, since the tests here only start child processes and read files.
QTEST_GUILESS_MAIN(tst_CriarBase)
#include "tst_criarbase.moc"
