// The configuration file, the connection of each dialect, the configuration
// window and the outcomes of start-up when the database cannot be reached.
#include "support/SchemaFixture.h"

#include "platform/ui/ScriptedDialogs.h"
#include "shell/config/ConfigFile.h"
#include "shell/config/Connection.h"
#include "shell/config/frmConBD.h"
#include "shell/startup/ProgramStart.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace tarvelune;
using namespace tarvelune::test;

namespace {

// Creates or overwrites `name` inside the temporary folder with `content` and returns its full
// path, which the tests then hand to setConfigFilePath. An empty `content` leaves a zero-byte
// file, and the "empty file" row of startOutcomes depends on that.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& content)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(content);
    return path;
}

} // namespace

// Each slot checks one piece of the start-up path: how the configuration text is read, how a
// connection is described for each dialect, where the file is looked for, what conectarBase
// returns when the database cannot be reached, and what the configuration window writes.
class TestConfigFile : public QObject {
    Q_OBJECT

private slots:
    // Resets the session before every test function, so values that a successful connection stores
    // there (such as tituloSistema and dialect) cannot carry over into the next function.
    void init() { resetSessao(); }
    // An empty path drops the override set by a test. Since setConfigFilePath takes precedence
    // over the lookup (see configurationFileLookup), a path left behind would steer every later
    // test to the same file.
    void cleanup() { setConfigFilePath(QString()); }

    // Each row gives raw file text and the three values expected back. Together the rows pin down
    // the reading rules: keys are case-sensitive, blanks around the key and the value are trimmed,
    // a comma ends a value and starts a new item, double quotes are dropped, the later assignment
    // wins, only the first "=" splits, and an absent key reads as an empty string.
    void parsing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("caminho");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("servidor");
        // CRLF line ends and a section header are accepted. The header has no "=", so it is
        // ignored like any other such line.
        QTest::newRow("the usual three lines")
            << "[CONFIGURACOES]\r\nCAMINHO_REDE = C:\\DADOS\r\nTIPO_ACESSO = ACCESS\r\n" << "C:\\DADOS" << "ACCESS" << "";
        QTest::newRow("blanks around = and value")
            << "  CAMINHO_REDE   =    /srv/dados   \nTIPO_ACESSO=SQLITE" << "/srv/dados" << "SQLITE" << "";
        QTest::newRow("lower-case key ignored") << "caminho_rede = /x\nTIPO_ACESSO = SQLITE" << "" << "SQLITE" << "";
        // "/a,b/c" reads as "/a". The part after the comma, "b/c", has no "=", so it is dropped,
        // while the next line still sets SERVIDOR.
        QTest::newRow("comma cuts the value") << "CAMINHO_REDE = /a,b/c\nSERVIDOR=srv" << "/a" << "" << "srv";
        // Trace: "TIPO_ACESSO=ODBC,SERVIDOR=db1" splits at the comma into two items, so one line
        // yields tipo "ODBC" and servidor "db1".
        QTest::newRow("comma separates items") << "TIPO_ACESSO=ODBC,SERVIDOR=db1" << "" << "ODBC" << "db1";
        QTest::newRow("quotes dropped") << "\"CAMINHO_REDE = /q\"\n\"TIPO_ACESSO=SQLITE\"" << "/q" << "SQLITE" << "";
        QTest::newRow("later line wins") << "SERVIDOR=um\nSERVIDOR=dois" << "" << "" << "dois";
        QTest::newRow("line without = ignored") << "[CONFIGURACOES]\nSERVIDOR\nSERVIDOR = s" << "" << "" << "s";
        QTest::newRow("unknown key ignored") << "OUTRA=1\nSERVIDOR=s" << "" << "" << "s";
        // Only the first "=" separates key from value, so "SERVIDOR = a=b" keeps "a=b" whole.
        QTest::newRow("value keeps its = signs") << "SERVIDOR = a=b" << "" << "" << "a=b";
        QTest::newRow("absent keys empty") << "" << "" << "" << "";
    }
    // All three fields are compared in every row. A row that sets only one key therefore also
    // proves that the other two stay empty.
    void parsing()
    {
        QFETCH(QString, text);
        QFETCH(QString, caminho);
        QFETCH(QString, tipo);
        QFETCH(QString, servidor);
        const ConfigValues values = parseConfigText(text);
        QCOMPARE(values.caminhoRede, caminho);
        QCOMPARE(values.tipoAcesso, tipo);
        QCOMPARE(values.servidor, servidor);
    }

    // Expected connection text per TIPO_ACESSO. The ACCESS text joins CAMINHO_REDE with the
    // database file name and takes its password from SENHA_ACCESS. The trusted SQL-SERVER variant
    // leaves out the user and password. The ORACLE text is fixed whatever the file holds, and an
    // unknown dialect yields an empty string.
    void connectionTexts_data()
    {
        QTest::addColumn<QString>("config");
        QTest::addColumn<QString>("expected");
        // Worked case: CAMINHO_REDE "C:\DADOS" becomes DBQ "C:\DADOS\Tarvelune.MDB", and
        // SENHA_ACCESS "segredo" becomes "PWD=segredo".
        QTest::newRow("ACCESS") << "CAMINHO_REDE = C:\\DADOS\nTIPO_ACESSO = ACCESS\nSENHA_ACCESS = segredo"
                                << "DRIVER={Microsoft Access Driver (*.mdb)};DBQ=C:\\DADOS\\Tarvelune.MDB;Uid=Admin; PWD=segredo";
        QTest::newRow("SQL-SERVER") << "TIPO_ACESSO=SQL-SERVER\nUSUARIO=sa\nSENHA=pw\nSERVIDOR=srv"
                                    << "Provider=SQLOLEDB;User ID=sa;Password=pw;Driver={SQL Server};Server=srv;DataBase=Tarvelune";
        QTest::newRow("SQL-SERVER-TC ignores user and password")
            << "TIPO_ACESSO=SQL-SERVER-TC\nUSUARIO=sa\nSENHA=pw\nSERVIDOR=srv"
            << "Provider=SQLOLEDB;Driver={SQL Server};Server=srv;DataBase=Tarvelune;Trusted_Connection=yes";
        QTest::newRow("ORACLE") << "TIPO_ACESSO=ORACLE"
                                << "Provider=MSDAORA.1;Data Source=NOME_BANCO;User ID=NOME_USUARIO;Password=SENHA";
        QTest::newRow("ODBC") << "TIPO_ACESSO=ODBC" << "DSN=Tarvelune";
        QTest::newRow("unknown") << "TIPO_ACESSO=MYSQL" << "";
    }
    // textoConexao receives the parsed values, so each row only needs the keys that matter for its
    // dialect.
    void connectionTexts()
    {
        QFETCH(QString, config);
        QFETCH(QString, expected);
        QCOMPARE(textoConexao(parseConfigText(config)), expected);
    }

    // connectionParameters turns parsed values into a structured description. For the PostgreSQL
    // dialect, SERVIDOR is split into host and port, and the database name is the lower-case
    // program name.
    void serverParameters()
    {
        // Trace: SERVIDOR "db.local:5433" gives host "db.local" and port 5433.
        const ConnectionParameters pg = connectionParameters(
            parseConfigText("TIPO_ACESSO=POSTGRESQL\nSERVIDOR=db.local:5433\nUSUARIO=u\nSENHA=p"));
        QCOMPARE(pg.dialect, Dialect::PostgreSql);
        QCOMPARE(pg.host, QStringLiteral("db.local"));
        QCOMPARE(pg.port, 5433);
        QCOMPARE(pg.databaseName, QStringLiteral("tarvelune"));

        const ConnectionParameters tc = connectionParameters(
            parseConfigText("TIPO_ACESSO=SQL-SERVER-TC\nSERVIDOR=srv\nUSUARIO=sa\nSENHA=pw"));
        // The trusted connection must hold neither USUARIO nor SENHA, even though the file
        // supplies both.
        QVERIFY(tc.odbcConnection.contains("Trusted_Connection=yes"));
        QVERIFY(!tc.odbcConnection.contains("sa"));
        QVERIFY(!tc.odbcConnection.contains("pw"));

        // A password with ";" cannot add attributes to the connection text.
        const ConnectionParameters ss = connectionParameters(
            parseConfigText("TIPO_ACESSO=SQL-SERVER\nSERVIDOR=srv\nUSUARIO=sa\nSENHA=a;Driver=x}"));
        // The password "a;Driver=x}" is wrapped in braces and its closing brace is doubled, giving
        // "{a;Driver=x}}}". The ";" then stays inside the PWD value instead of starting a new
        // attribute.
        QVERIFY(ss.odbcConnection.contains("PWD={a;Driver=x}}}"));
    }

    // In these three cases, an all-lower or all-upper name becomes an initial capital with the
    // rest lower case, while a mixed-case name keeps its case. Each name gets ".db" appended.
    void expectedFileFollowsTheProgramName()
    {
        QCOMPARE(expectedDatabaseFileName("tarvelune"), QStringLiteral("Tarvelune.db"));
        QCOMPARE(expectedDatabaseFileName("QUORVANE"), QStringLiteral("Quorvane.db"));
        QCOMPARE(expectedDatabaseFileName("TarveluneNFe"), QStringLiteral("TarveluneNFe.db"));
    }

    // Columns: the file bytes, whether the file is written at all, the expected outcome as an int,
    // the one dialog text expected (empty means no dialog), and the reason passed back through
    // motivo. A missing file opens the configuration window silently. A file that exists but is
    // empty ends the start with a message. Every other problem opens the window with a reason and
    // no dialog.
    void startOutcomes_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("fileExists");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("reason");
        // No file at all: the configuration window, with neither a dialog nor a reason.
        QTest::newRow("missing file") << QByteArray() << false << int(ConnectionOutcome::ConfigurationWindow) << ""
                                      << "";
        // A zero-byte file ends the start and shows the message. This differs from the
        // missing-file row above, which opens the configuration window instead.
        QTest::newRow("empty file") << QByteArray() << true << int(ConnectionOutcome::End)
                                    << "Arquivo de configurações do sistema não encontrado. Informe ao analista." << "";
        QTest::newRow("unknown dialect")
            << QByteArray("TIPO_ACESSO = MYSQL") << true << int(ConnectionOutcome::ConfigurationWindow) << ""
            << "O tipo de acesso \"MYSQL\" do arquivo de configurações não é suportado por este sistema.";
        // ORACLE has a connection text (see connectionTexts), yet the start still refuses it as
        // unsupported.
        QTest::newRow("oracle")
            << QByteArray("TIPO_ACESSO = ORACLE") << true << int(ConnectionOutcome::ConfigurationWindow) << ""
            << "O tipo de acesso \"ORACLE\" do arquivo de configurações não é suportado por este sistema.";
        QTest::newRow("no dialect")
            << QByteArray("CAMINHO_REDE = /tmp") << true << int(ConnectionOutcome::ConfigurationWindow) << ""
            << "O arquivo de configurações não informa o tipo de acesso (TIPO_ACESSO).";
        // For SQLITE the database is looked for as CAMINHO_REDE plus "/Tarvelune.db". With
        // "/nao/existe" the reason therefore names "/nao/existe/Tarvelune.db".
        QTest::newRow("missing database file")
            << QByteArray("CAMINHO_REDE = /nao/existe\nTIPO_ACESSO = SQLITE") << true
            << int(ConnectionOutcome::ConfigurationWindow) << ""
            << "A base de dados /nao/existe/Tarvelune.db não foi encontrada.";
        // Port 1 on the loopback address is expected to refuse the connection. The reason repeats
        // the SERVIDOR value and explains the refusal.
        QTest::newRow("unreachable server")
            << QByteArray("TIPO_ACESSO = POSTGRESQL\nSERVIDOR = 127.0.0.1:1\nUSUARIO = x") << true
            << int(ConnectionOutcome::ConfigurationWindow) << ""
            << "Não foi possível conectar ao servidor de base de dados 127.0.0.1:1: o servidor recusou a conexão "
               "(verifique o endereço, a porta e se o servidor está ativo).";
    }
    // Writes (or only names) the configuration file, points the start at it, and runs
    // conectarBase. It then checks the outcome, that the database stayed closed, the reason, and
    // the dialogs.
    void startOutcomes()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, fileExists);
        QFETCH(int, outcome);
        QFETCH(QString, message);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        // When fileExists is false, only the path is built and nothing is created, so conectarBase
        // finds no file there.
        const QString path = fileExists ? writeFile(dir, "Zelvarin.ocx", content) : dir.filePath("Zelvarin.ocx");
        setConfigFilePath(path);
        // Collects the dialogs that conectarBase raises, so their text and title can be read
        // afterwards. It has to exist before the call.
        ScriptedDialogs dialogs;
        Database database;
        QString motivo;
        QCOMPARE(int(conectarBase(database, &motivo)), outcome);
        // In every row the connection stays closed, including the rows that lead to the
        // configuration window.
        QVERIFY(!database.isOpen());
        QCOMPARE(motivo, reason);
        // An empty message column means no dialog may have been shown at all.
        if (message.isEmpty()) {
            QVERIFY(dialogs.shown().isEmpty());
        } else {
            QCOMPARE(dialogs.texts(), QStringList{message});
            QCOMPARE(dialogs.last()->title, QStringLiteral("Zelvarin Zedizer uv Izoz Iridoz"));
        }
    }

    // Only a regular file of a sane size is read: a folder, a pipe, a device
    // or a huge file ends the start with its reason, at once.
    void unusableConfigurationPaths_data()
    {
        // "says" is the tail of the message that follows the path. The FIFO and device rows share
        // the same tail.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("says");
        QTest::newRow("folder") << "folder" << " é uma pasta, não um arquivo.";
        QTest::newRow("fifo") << "fifo" << " não é um arquivo comum.";
        QTest::newRow("device") << "device" << " não é um arquivo comum.";
        // The file built for this row is the TIPO_ACESSO line (22 bytes) plus 70 × 1024 = 71680
        // blanks, above the 64 KB stated in the message.
        QTest::newRow("huge") << "huge" << " é grande demais (mais de 64 KB) para ser um arquivo de configurações.";
    }
    void unusableConfigurationPaths()
    {
        QFETCH(QString, kind);
        QFETCH(QString, says);
        QTemporaryDir dir;
        QString path = dir.filePath("Zelvarin.ocx");
        // Each kind puts something different at the path. A folder is made with mkpath, and a FIFO
        // with mkfifo and owner read/write mode. For the device kind the path is replaced by
        // /dev/zero. Otherwise an oversized regular file is written.
        if (kind == "folder")
            QVERIFY(QDir().mkpath(path));
        else if (kind == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (kind == "device")
            path = QStringLiteral("/dev/zero");
        else
            writeFile(dir, "Zelvarin.ocx", QByteArray("TIPO_ACESSO = SQLITE\r\n") + QByteArray(70 * 1024, ' '));
        setConfigFilePath(path);
        ScriptedDialogs dialogs;
        Database database;
        // Unlike a missing file, a path that exists but cannot be used ends the start outright
        // rather than opening the configuration window.
        QCOMPARE(conectarBase(database), ConnectionOutcome::End);
        // The message is "O arquivo de configurações " plus the path as set plus the tail. For the
        // device row the path is therefore "/dev/zero".
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("O arquivo de configurações ") + path + says});
        QCOMPARE(dialogs.last()->icon, DialogIcon::Error);
    }

    // A folder whose name holds a comma is written so that it reads back.
    void folderWithACommaReadsBack_data()
    {
        // The rows cover one comma, several commas, and none at all.
        QTest::addColumn<QString>("folder");
        QTest::newRow("comma") << "/dados/Loja, Filial";
        QTest::newRow("two commas") << "/a,b,c";
        QTest::newRow("plain") << "/dados/loja";
    }
    // configLine builds a single "KEY = value" line. Because the reader cuts values at commas and
    // drops quotes (see parsing), a comma in a folder must be written in some form the reader
    // turns back into the same text. Only that round trip is checked here.
    void folderWithACommaReadsBack()
    {
        QFETCH(QString, folder);
        // The encoded line sits between a header and a TIPO_ACESSO line. An encoding that spilled
        // into the next item would also change tipoAcesso.
        const QString text = QStringLiteral("[CONFIGURACOES]\r\n") + configLine("CAMINHO_REDE", folder)
            + QStringLiteral("\r\nTIPO_ACESSO = SQLITE\r\n");
        const ConfigValues values = parseConfigText(text);
        QCOMPARE(values.caminhoRede, folder);
        QCOMPARE(values.tipoAcesso, QStringLiteral("SQLITE"));
        // A value that no line can carry is refused rather than cut.
        QVERIFY(configLine("CAMINHO_REDE", folder + "\"x").isEmpty());
        QVERIFY(configLine("CAMINHO_REDE", folder + "\nTIPO_ACESSO = ODBC").isEmpty());
        // The reading trims the value: one ending in a blank would name another folder.
        QVERIFY(configLine("CAMINHO_REDE", folder + " ").isEmpty());
        QVERIFY(configLine("CAMINHO_REDE", " " + folder).isEmpty());
    }

    // Without --config or TARVELUNE_CONFIG: beside the program when there is
    // one, else the user's configuration folder (XDG).
    void configurationFileLookup()
    {
        // Saves the three environment variables so they can be put back at the end. The temporary
        // `home` gives each XDG folder a fresh, empty location.
        QTemporaryDir home;
        const QByteArray oldConfigHome = qgetenv("XDG_CONFIG_HOME");
        const QByteArray oldDataHome = qgetenv("XDG_DATA_HOME");
        const QByteArray oldConfig = qgetenv("TARVELUNE_CONFIG");
        // With the XDG variables inside `home`, the expected paths are known: the user's file is
        // `home`/config/tarvelune/Zelvarin.ocx and the user data folder is `home`/dados/tarvelune.
        qputenv("XDG_CONFIG_HOME", QDir(home.path()).filePath("config").toUtf8());
        qputenv("XDG_DATA_HOME", QDir(home.path()).filePath("dados").toUtf8());
        // TARVELUNE_CONFIG is cleared so the lookup falls through to the choice between the
        // program folder and the user's folder.
        qunsetenv("TARVELUNE_CONFIG");
        const QString besideProgram = QDir(QCoreApplication::applicationDirPath()).filePath("Zelvarin.ocx");
        // Precondition: a Zelvarin.ocx beside the test binary would be picked up and change every
        // expectation below.
        QVERIFY2(!QFile::exists(besideProgram), "a configuration file beside the test program");

        const QString users = QDir(home.path()).filePath("config/tarvelune/Zelvarin.ocx");
        QCOMPARE(userConfigFilePath(), users);
        QCOMPARE(userDataFolder(), QDir(home.path()).filePath("dados/tarvelune"));
        // A build run in place keeps its file beside the program...
        QVERIFY(programFolderIsTheUsers());
        QCOMPARE(configFilePath(), besideProgram);
        QCOMPARE(newDatabaseFolder(), QCoreApplication::applicationDirPath());
        // ... unless the user has one.
        QVERIFY(QDir().mkpath(QFileInfo(users).absolutePath()));
        writeFile(home, "config/tarvelune/Zelvarin.ocx", "TIPO_ACESSO = SQLITE\r\n");
        QCOMPARE(configFilePath(), users);
        // An explicit setConfigFilePath wins over both lookups. cleanup clears it afterwards.
        setConfigFilePath("/outro/arquivo.ocx");
        QCOMPARE(configFilePath(), QStringLiteral("/outro/arquivo.ocx"));

        // Puts the saved values back. TARVELUNE_CONFIG is set again only if it held a value,
        // because it was unset above.
        qputenv("XDG_CONFIG_HOME", oldConfigHome);
        qputenv("XDG_DATA_HOME", oldDataHome);
        if (!oldConfig.isEmpty())
            qputenv("TARVELUNE_CONFIG", oldConfig);
    }

    // setMotivo passes the start-up reason to the window. Once shown, the label must be visible
    // and carry the text unchanged.
    void configurationWindowShowsTheReason()
    {
        ScriptedDialogs dialogs;
        frmConBD window;
        window.setMotivo(QStringLiteral("A base de dados /x/Tarvelune.db não foi encontrada."));
        window.show();
        // The label is found by its object name "lblMotivo", so renaming it in the window breaks
        // this lookup.
        QLabel* motivo = window.findChild<QLabel*>("lblMotivo");
        QVERIFY(motivo && motivo->isVisible());
        QCOMPARE(motivo->text(), QStringLiteral("A base de dados /x/Tarvelune.db não foi encontrada."));
    }

    void startConnectsToAnExistingDatabase()
    {
        // CAMINHO_REDE is set to the fixture's folder, so the SQLite start looks for its database
        // there. On success the session receives the system title and the dialect.
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        QTemporaryDir dir;
        setConfigFilePath(writeFile(dir, "Zelvarin.ocx",
                                    QStringLiteral("[CONFIGURACOES]\r\nCAMINHO_REDE = %1\r\nTIPO_ACESSO = SQLITE\r\n")
                                        .arg(test.folder()).toUtf8()));
        Database database;
        QCOMPARE(conectarBase(database), ConnectionOutcome::Connected);
        QVERIFY(database.isOpen());
        QCOMPARE(sessao().tituloSistema, QStringLiteral("Zedizer uv Izoz Iridoz"));
        QCOMPARE(sessao().dialect, Dialect::Sqlite);
        // Makes the fixture's connection current again before the local `database` goes out of
        // scope at the end of the function.
        Database::setCurrent(&test.db());
    }

    void configurationWindowWritesTheChosenFolder()
    {
        QTemporaryDir dir;
        // The chosen file sits in a "Sistema" subfolder. This shows that CAMINHO_REDE is written
        // as the folder of the chosen file, not the folder of the configuration file.
        QDir(dir.path()).mkpath("Sistema");
        const QString configPath = dir.filePath("Zelvarin.ocx");
        ScriptedDialogs dialogs;
        frmConBD window;
        window.setConfigPath(configPath);
        window.setExpectedFileName("Tarvelune.db");
        window.show();

        // Nothing chosen yet.
        window.findChild<QPushButton*>("btnGravar")->click();
        QCOMPARE(dialogs.last()->text, QStringLiteral("Selecione o Arquivo de Base de Dados chamado Tarvelune.db."));
        QCOMPARE(dialogs.last()->title, QStringLiteral("Configuração de Base de Dados"));
        QCOMPARE(dialogs.last()->icon, DialogIcon::Information);
        QVERIFY(!QFile::exists(configPath));

        const QString chosen = dir.filePath("Sistema/Tarvelune.db");
        // Pre-answers the file dialog that btnSelecionarArquivo opens. The chosen Tarvelune.db is
        // never created here, yet the window accepts it by name.
        dialogs.queueFileName(chosen);
        window.findChild<QPushButton*>("btnSelecionarArquivo")->click();
        QCOMPARE(window.findChild<QLabel*>("panDataFutura")->text(), chosen);
        // With a file of the expected name chosen, Gravar writes the file, confirms it, and closes
        // the window as accepted.
        window.findChild<QPushButton*>("btnGravar")->click();
        QCOMPARE(dialogs.last()->text, QStringLiteral("Configuração gravada com êxito."));
        QCOMPARE(window.result(), int(QDialog::Accepted));

        QFile written(configPath);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(written.readAll());
        // The file holds exactly three CRLF lines: the header, the folder of the chosen file, and
        // TIPO_ACESSO = SQLITE.
        QCOMPARE(text, QStringLiteral("[CONFIGURACOES]\r\nCAMINHO_REDE = %1\r\nTIPO_ACESSO = SQLITE\r\n")
                           .arg(dir.filePath("Sistema")));
        // Reading the written text back gives the same folder, closing the loop with
        // parseConfigText.
        const ConfigValues values = parseConfigText(text);
        QCOMPARE(values.caminhoRede, dir.filePath("Sistema"));
    }

    void configurationWindowRefusesAnotherFileAndSairWritesNothing()
    {
        QTemporaryDir dir;
        // The configuration file already exists with known bytes, so any write by the window would
        // show up at the end.
        const QString configPath = writeFile(dir, "Zelvarin.ocx", "TIPO_ACESSO = SQLITE\r\n");
        ScriptedDialogs dialogs;
        frmConBD window;
        window.setConfigPath(configPath);
        window.setExpectedFileName("Tarvelune.db");
        window.show();
        // A file with a name other than setExpectedFileName gets the same refusal message as
        // choosing nothing.
        dialogs.queueFileName(dir.filePath("Outro.db"));
        window.findChild<QPushButton*>("btnSelecionarArquivo")->click();
        window.findChild<QPushButton*>("btnGravar")->click();
        QCOMPARE(dialogs.last()->text, QStringLiteral("Selecione o Arquivo de Base de Dados chamado Tarvelune.db."));
        // Sair closes the window as rejected, and the earlier configuration keeps its exact bytes.
        window.findChild<QPushButton*>("btnSair")->click();
        QCOMPARE(window.result(), int(QDialog::Rejected));
        QFile file(configPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("TIPO_ACESSO = SQLITE\r\n"));
    }
};

// Creates the application object and runs every private slot in declaration order. The moc include
// is needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestConfigFile)
#include "tst_configfile.moc"
