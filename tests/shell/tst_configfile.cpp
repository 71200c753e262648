// The configuration file, the connection of each dialect, the configuration
// window and the outcomes of start-up when the database cannot be reached.
#include "support/TestDatabase.h"

#include "platform/ui/ScriptedDialogs.h"
#include "shell/config/ConfigFile.h"
#include "shell/config/Connection.h"
#include "shell/config/frmConBD.h"
#include "shell/startup/ProgramStart.h"

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace tarvelune;
using namespace tarvelune::test;

namespace {

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& content)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(content);
    return path;
}

} // namespace

class TestConfigFile : public QObject {
    Q_OBJECT

private slots:
    void init() { resetSessao(); }
    void cleanup() { setConfigFilePath(QString()); }

    void parsing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("caminho");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("servidor");
        QTest::newRow("the usual three lines")
            << "[CONFIGURACOES]\r\nCAMINHO_REDE = C:\\DADOS\r\nTIPO_ACESSO = ACCESS\r\n" << "C:\\DADOS" << "ACCESS" << "";
        QTest::newRow("blanks around = and value")
            << "  CAMINHO_REDE   =    /srv/dados   \nTIPO_ACESSO=SQLITE" << "/srv/dados" << "SQLITE" << "";
        QTest::newRow("lower-case key ignored") << "caminho_rede = /x\nTIPO_ACESSO = SQLITE" << "" << "SQLITE" << "";
        QTest::newRow("comma cuts the value") << "CAMINHO_REDE = /a,b/c\nSERVIDOR=srv" << "/a" << "" << "srv";
        QTest::newRow("comma separates items") << "TIPO_ACESSO=ODBC,SERVIDOR=db1" << "" << "ODBC" << "db1";
        QTest::newRow("quotes dropped") << "\"CAMINHO_REDE = /q\"\n\"TIPO_ACESSO=SQLITE\"" << "/q" << "SQLITE" << "";
        QTest::newRow("later line wins") << "SERVIDOR=um\nSERVIDOR=dois" << "" << "" << "dois";
        QTest::newRow("line without = ignored") << "[CONFIGURACOES]\nSERVIDOR\nSERVIDOR = s" << "" << "" << "s";
        QTest::newRow("unknown key ignored") << "OUTRA=1\nSERVIDOR=s" << "" << "" << "s";
        QTest::newRow("value keeps its = signs") << "SERVIDOR = a=b" << "" << "" << "a=b";
        QTest::newRow("absent keys empty") << "" << "" << "" << "";
    }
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

    void connectionTexts_data()
    {
        QTest::addColumn<QString>("config");
        QTest::addColumn<QString>("expected");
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
    void connectionTexts()
    {
        QFETCH(QString, config);
        QFETCH(QString, expected);
        QCOMPARE(textoConexao(parseConfigText(config)), expected);
    }

    void serverParameters()
    {
        const ConnectionParameters pg = connectionParameters(
            parseConfigText("TIPO_ACESSO=POSTGRESQL\nSERVIDOR=db.local:5433\nUSUARIO=u\nSENHA=p"));
        QCOMPARE(pg.dialect, Dialect::PostgreSql);
        QCOMPARE(pg.host, QStringLiteral("db.local"));
        QCOMPARE(pg.port, 5433);
        QCOMPARE(pg.databaseName, QStringLiteral("tarvelune"));

        const ConnectionParameters tc = connectionParameters(
            parseConfigText("TIPO_ACESSO=SQL-SERVER-TC\nSERVIDOR=srv\nUSUARIO=sa\nSENHA=pw"));
        QVERIFY(tc.odbcConnection.contains("Trusted_Connection=yes"));
        QVERIFY(!tc.odbcConnection.contains("sa"));
        QVERIFY(!tc.odbcConnection.contains("pw"));

        // A password with ";" cannot add attributes to the connection text.
        const ConnectionParameters ss = connectionParameters(
            parseConfigText("TIPO_ACESSO=SQL-SERVER\nSERVIDOR=srv\nUSUARIO=sa\nSENHA=a;Driver=x}"));
        QVERIFY(ss.odbcConnection.contains("PWD={a;Driver=x}}}"));
    }

    void expectedFileFollowsTheProgramName()
    {
        QCOMPARE(expectedDatabaseFileName("tarvelune"), QStringLiteral("Tarvelune.db"));
        QCOMPARE(expectedDatabaseFileName("QUORVANE"), QStringLiteral("Quorvane.db"));
        QCOMPARE(expectedDatabaseFileName("TarveluneNFe"), QStringLiteral("TarveluneNFe.db"));
    }

    void startOutcomes_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("fileExists");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing file") << QByteArray() << false << int(ConnectionOutcome::ConfigurationWindow) << "";
        QTest::newRow("empty file") << QByteArray() << true << int(ConnectionOutcome::End)
                                    << "Arquivo de configurações do sistema não encontrado. Informe ao analista.";
        QTest::newRow("unknown dialect") << QByteArray("TIPO_ACESSO = MYSQL") << true
                                         << int(ConnectionOutcome::ConfigurationWindow) << "";
        QTest::newRow("oracle") << QByteArray("TIPO_ACESSO = ORACLE") << true
                                << int(ConnectionOutcome::ConfigurationWindow) << "";
        QTest::newRow("missing database file") << QByteArray("CAMINHO_REDE = /nao/existe\nTIPO_ACESSO = SQLITE") << true
                                               << int(ConnectionOutcome::ConfigurationWindow) << "";
        QTest::newRow("unreachable server")
            << QByteArray("TIPO_ACESSO = POSTGRESQL\nSERVIDOR = 127.0.0.1:1\nUSUARIO = x") << true
            << int(ConnectionOutcome::ConfigurationWindow) << "";
    }
    void startOutcomes()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, fileExists);
        QFETCH(int, outcome);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString path = fileExists ? writeFile(dir, "Zelvarin.ocx", content) : dir.filePath("Zelvarin.ocx");
        setConfigFilePath(path);
        ScriptedDialogs dialogs;
        Database database;
        QCOMPARE(int(conectarBase(database)), outcome);
        QVERIFY(!database.isOpen());
        if (message.isEmpty()) {
            QVERIFY(dialogs.shown().isEmpty());
        } else {
            QCOMPARE(dialogs.texts(), QStringList{message});
            QCOMPARE(dialogs.last()->title, QStringLiteral("Zelvarin Zedizer uv Izoz Iridoz"));
        }
    }

    void startConnectsToAnExistingDatabase()
    {
        TARVELUNE_OPEN_TEST_DATABASE(test);
        QTemporaryDir dir;
        setConfigFilePath(writeFile(dir, "Zelvarin.ocx",
                                    QStringLiteral("[CONFIGURACOES]\r\nCAMINHO_REDE = %1\r\nTIPO_ACESSO = SQLITE\r\n")
                                        .arg(test.folder()).toUtf8()));
        Database database;
        QCOMPARE(conectarBase(database), ConnectionOutcome::Connected);
        QVERIFY(database.isOpen());
        QCOMPARE(sessao().tituloSistema, QStringLiteral("Zedizer uv Izoz Iridoz"));
        QCOMPARE(sessao().dialect, Dialect::Sqlite);
        Database::setCurrent(&test.db());
    }

    void configurationWindowWritesTheChosenFolder()
    {
        QTemporaryDir dir;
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
        dialogs.queueFileName(chosen);
        window.findChild<QPushButton*>("btnSelecionarArquivo")->click();
        QCOMPARE(window.findChild<QLabel*>("panDataFutura")->text(), chosen);
        window.findChild<QPushButton*>("btnGravar")->click();
        QCOMPARE(dialogs.last()->text, QStringLiteral("Configuração gravada com êxito."));
        QCOMPARE(window.result(), int(QDialog::Accepted));

        QFile written(configPath);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(written.readAll());
        QCOMPARE(text, QStringLiteral("[CONFIGURACOES]\r\nCAMINHO_REDE = %1\r\nTIPO_ACESSO = SQLITE\r\n")
                           .arg(dir.filePath("Sistema")));
        const ConfigValues values = parseConfigText(text);
        QCOMPARE(values.caminhoRede, dir.filePath("Sistema"));
    }

    void configurationWindowRefusesAnotherFileAndSairWritesNothing()
    {
        QTemporaryDir dir;
        const QString configPath = writeFile(dir, "Zelvarin.ocx", "TIPO_ACESSO = SQLITE\r\n");
        ScriptedDialogs dialogs;
        frmConBD window;
        window.setConfigPath(configPath);
        window.setExpectedFileName("Tarvelune.db");
        window.show();
        dialogs.queueFileName(dir.filePath("Outro.db"));
        window.findChild<QPushButton*>("btnSelecionarArquivo")->click();
        window.findChild<QPushButton*>("btnGravar")->click();
        QCOMPARE(dialogs.last()->text, QStringLiteral("Selecione o Arquivo de Base de Dados chamado Tarvelune.db."));
        window.findChild<QPushButton*>("btnSair")->click();
        QCOMPARE(window.result(), int(QDialog::Rejected));
        QFile file(configPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("TIPO_ACESSO = SQLITE\r\n"));
    }
};

QTEST_MAIN(TestConfigFile)
#include "tst_configfile.moc"
