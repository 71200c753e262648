// The configuration window with a PostgreSQL server: the fields it asks for,
// "Testar conexão", the configuration file it writes (the password kept to
// that file), a server it cannot reach written only when the user says so,
// and the tables created there before the program starts again.
#include "support/TestDatabase.h"

#include "admin/company/ReinicioPrograma.h"
#include "common/security/PasswordHash.h"
#include "platform/ui/ScriptedDialogs.h"
#include "shell/config/ConfigFile.h"
#include "shell/config/PainelServidor.h"
#include "shell/config/frmConBD.h"
#include "shell/config/frmNovaBase.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace tarvelune;
using namespace tarvelune::test;

namespace {

// Title that every validation box must carry.
const QString kTitulo = QStringLiteral("Configuração de Base de Dados");

// The result of readConfigFile is ignored, so an unreadable file yields ConfigValues as
// default-constructed.
ConfigValues lerConfiguracao(const QString& caminho)
{
    ConfigValues lidos;
    readConfigFile(caminho, lidos);
    return lidos;
}

// Checks the server option and then shows the values; every case in this class exercises the
// server panel.
void preencher(frmConBD& janela, const ConfigValues& config)
{
    janela.optServidor->setChecked(true);
    janela.mostrarConfiguracao(config);
}

} // namespace

// m_reinicios counts restart requests. initTestCase installs the counting restart handler for the
// whole class and cleanupTestCase removes it. init zeroes the count and resets the session before
// each case.
class TestConBDServidor : public QObject {
    Q_OBJECT

    int m_reinicios = 0;

private slots:
    void initTestCase() { admin::definirReinicio([this] { ++m_reinicios; }); }
    void cleanupTestCase() { admin::definirReinicio({}); }
    void init()
    {
        m_reinicios = 0;
        resetSessao();
    }

    // A configuration of the server opens on the server's fields, ready to be corrected.
    void aServerConfigurationOpensOnItsFields()
    {
        ConfigValues config;
        // servidor holds host and port together; the window splits "servidor.loja:5433" into
        // "servidor.loja" and "5433".
        config.tipoAcesso = QStringLiteral("POSTGRESQL");
        config.servidor = QStringLiteral("servidor.loja:5433");
        config.usuario = QStringLiteral("caixa");
        config.senha = QStringLiteral("s3gr3d0");
        config.nomeBase = QStringLiteral("loja");
        // The window takes its values from the session's configuration; no file is read in this
        // case.
        sessao().config = config;
        ScriptedDialogs dialogs;
        frmConBD janela;
        janela.setMotivo(QStringLiteral("Não foi possível conectar ao servidor de base de dados servidor.loja:5433."));
        QVERIFY(janela.optServidor->isChecked());
        QCOMPARE(janela.panServidor->txtServidor->text(), QStringLiteral("servidor.loja"));
        QCOMPARE(janela.panServidor->txtPorta->text(), QStringLiteral("5433"));
        QCOMPARE(janela.panServidor->txtNomeBase->text(), QStringLiteral("loja"));
        QCOMPARE(janela.panServidor->txtUsuario->text(), QStringLiteral("caixa"));
        QCOMPARE(janela.panServidor->txtSenha->echoMode(), QLineEdit::Password);
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        // Screenshots are taken only when TARVELUNE_SCREENSHOTS names a folder: one with the
        // server option and one after switching to the embedded option.
        const QString pasta = qEnvironmentVariable("TARVELUNE_SCREENSHOTS");
        if (!pasta.isEmpty()) {
            QDir().mkpath(pasta);
            janela.grab().save(QDir(pasta).filePath(QStringLiteral("frmConBD_servidor.png")));
            janela.optEmbutida->setChecked(true);
            janela.grab().save(QDir(pasta).filePath(QStringLiteral("frmConBD.png")));
        }
    }

    void missingOrWrongFieldsAreToldBeforeAnythingIsTried_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("mensagem");
        // Each row spoils one field of an otherwise valid configuration. 70000 is above the
        // highest port, 65535, and a single space counts as no database name.
        QTest::newRow("no server") << "txtServidor" << "" << "Informe o servidor de base de dados.";
        QTest::newRow("port out of range") << "txtPorta" << "70000" << "A porta deve ser um número de 1 a 65535.";
        QTest::newRow("no database") << "txtNomeBase" << " " << "Informe o nome da base de dados.";
        QTest::newRow("no user") << "txtUsuario" << "" << "Informe o usuário do servidor.";
    }
    void missingOrWrongFieldsAreToldBeforeAnythingIsTried()
    {
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        QFETCH(QString, mensagem);
        QTemporaryDir pasta;
        ScriptedDialogs dialogs;
        frmConBD janela;
        janela.setConfigPath(pasta.filePath(QStringLiteral("Zelvarin.ocx")));
        ConfigValues config;
        config.tipoAcesso = QStringLiteral("POSTGRESQL");
        config.servidor = QStringLiteral("localhost");
        config.usuario = QStringLiteral("caixa");
        preencher(janela, config);
        janela.show();
        auto* errado = janela.findChild<QLineEdit*>(campo);
        errado->setText(valor);
        // Testar, Gravar and Criar Base all validate first. Each shows only the row's message,
        // titled kTitulo, and leaves focus on the field in error.
        for (QPushButton* botao : {janela.panServidor->btnTestar, janela.btnGravar, janela.btnCriarBase}) {
            dialogs.clear();
            botao->click();
            QCOMPARE(dialogs.texts(), QStringList{mensagem});
            QCOMPARE(dialogs.last()->title, kTitulo);
            QCOMPARE(janela.focusWidget(), static_cast<QWidget*>(errado));
        }
        // None of the three buttons wrote the configuration file.
        QVERIFY(!QFile::exists(pasta.filePath(QStringLiteral("Zelvarin.ocx"))));
    }

    // A server that does not answer as configured is told in Portuguese;
    // Gravar writes its configuration only when the user says so.
    void aServerItCannotReachIsWrittenOnlyWhenTheUserSaysSo_data()
    {
        QTest::addColumn<QString>("porta");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("causa");
        QTest::addColumn<bool>("grava");
        // The first two rows name a database the server does not have; the third uses port 1,
        // where the connection is refused. Only the middle row answers Yes to writing.
        QTest::newRow("no such database, no") << "" << "nao_existe_aqui" << "a base de dados não existe no servidor"
                                             << false;
        QTest::newRow("no such database, yes") << "" << "nao_existe_aqui" << "a base de dados não existe no servidor"
                                              << true;
        QTest::newRow("refused port, no") << "1" << "" << "o servidor recusou a conexão" << false;
    }
    void aServerItCannotReachIsWrittenOnlyWhenTheUserSaysSo()
    {
        QFETCH(QString, porta);
        QFETCH(QString, base);
        QFETCH(QString, causa);
        QFETCH(bool, grava);
        // The test database supplies reachable settings to fill the window; each row then spoils
        // either the port or the database name.
        TARVELUNE_OPEN_TEST_DATABASE(db);
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(QStringLiteral("Zelvarin.ocx"));
        ScriptedDialogs dialogs;
        frmConBD janela;
        janela.setConfigPath(caminho);
        preencher(janela, db.config());
        if (!porta.isEmpty())
            janela.panServidor->txtPorta->setText(porta);
        if (!base.isEmpty())
            janela.panServidor->txtNomeBase->setText(base);

        janela.panServidor->btnTestar->click();
        QVERIFY2(dialogs.last()->text.contains(causa), qPrintable(dialogs.last()->text));
        QCOMPARE(dialogs.last()->icon, DialogIcon::Error);

        dialogs.clear();
        // The single queued answer goes to Gravar's question, which must repeat the cause and end
        // with the write-anyway prompt.
        dialogs.queueAnswer(grava ? DialogAnswer::Yes : DialogAnswer::No);
        janela.btnGravar->click();
        QVERIFY2(dialogs.texts().constFirst().contains(causa), qPrintable(dialogs.texts().constFirst()));
        QVERIFY(dialogs.texts().constFirst().endsWith(QStringLiteral(" Gravar a configuração assim mesmo ?")));
        // Yes writes the file with the unreachable database name and accepts the dialog; No writes
        // nothing and rejects it. Neither asks for a restart.
        QCOMPARE(QFile::exists(caminho), grava);
        QCOMPARE(janela.result(), int(grava ? QDialog::Accepted : QDialog::Rejected));
        if (grava)
            QCOMPARE(lerConfiguracao(caminho).nomeBase, base);
        QCOMPARE(m_reinicios, 0);
    }

    // The empty server database: tested (no tables yet), its tables created,
    // the configuration written for it and the program started again.
    void theTablesAreCreatedOnTheServerAndTheProgramStartsAgain()
    {
        TARVELUNE_OPEN_TEST_DATABASE(db);
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(QStringLiteral("Zelvarin.ocx"));
        // This password contains quotes, which the configuration file cannot carry, so Criar Base
        // refuses it; a password with a comma is accepted.
        const QString senha = QStringLiteral("segredo, \"não\" mostrar");
        ScriptedDialogs dialogs;
        frmConBD janela;
        janela.setConfigPath(caminho);
        preencher(janela, db.config());

        janela.panServidor->btnTestar->click();
        QCOMPARE(dialogs.texts(), QStringList{"Conexão estabelecida com êxito, mas a base de dados ainda não tem as "
                                              "tabelas do sistema: crie-as com \"Criar Nova Base de Dados\"."});

        // A password the file cannot hold is refused before anything is created.
        janela.panServidor->txtSenha->setText(senha);
        dialogs.clear();
        janela.btnCriarBase->click();
        QCOMPARE(dialogs.texts(), QStringList{"A senha contém aspas, quebras de linha ou espaços no início ou no "
                                              "fim, que o arquivo de configurações não comporta."});
        const QString senhaBoa = QStringLiteral("segredo, com vírgula");
        janela.panServidor->txtSenha->setText(senhaBoa);

        dialogs.clear();
        // Criar Base opens frmNovaBase modally and waits inside its event loop. The zero-delay
        // timer fires inside that loop, finds the modal window, fills company, owner and password,
        // and presses Criar.
        QTimer::singleShot(0, this, [] {
            auto* dados = qobject_cast<frmNovaBase*>(QApplication::activeModalWidget());
            QVERIFY(dados);
            dados->txtEmpresa->setText(QStringLiteral("Loja do Servidor"));
            dados->txtUsuario->setText(QStringLiteral("dono"));
            dados->txtSenha->setText(QStringLiteral("abc123!"));
            dados->txtConfirmacao->setText(QStringLiteral("abc123!"));
            dados->btnCriar->click();
        });
        janela.btnCriarBase->click();
        QCOMPARE(dialogs.texts(), QStringList{"Base de dados criada com êxito. O Zelvarin Zedizer uv Izoz Iridoz será "
                                              "iniciado novamente para utilizá-la."});
        // Creation accepts the window, requests exactly one restart, and gives person 7 the
        // company name typed in frmNovaBase.
        QCOMPARE(janela.result(), int(QDialog::Accepted));
        QCOMPARE(m_reinicios, 1);
        QCOMPARE(db.db().scalar(QStringLiteral("SELECT Nome FROM Pessoa WHERE PessoaID = 7")).toString(),
                 QStringLiteral("Loja do Servidor"));

        // The file written points at the same server, user and database as the test connection and
        // stores the comma password exactly as typed.
        const ConfigValues escrita = lerConfiguracao(caminho);
        QCOMPARE(escrita.tipoAcesso, QStringLiteral("POSTGRESQL"));
        QCOMPARE(escrita.servidor, db.config().servidor);
        QCOMPARE(escrita.usuario, db.config().usuario);
        QCOMPARE(escrita.nomeBase, db.config().nomeBase);
        QCOMPARE(escrita.senha, senhaBoa);
        // The password is a secret of the file: no box ever showed it.
        for (const QString& texto : dialogs.texts())
            QVERIFY(!texto.contains(QStringLiteral("segredo")));

        // Now that the tables exist, Testar reports plain success.
        dialogs.clear();
        janela.panServidor->btnTestar->click();
        QCOMPARE(dialogs.texts(), QStringList{"Conexão estabelecida com êxito."});
    }
};

QTEST_MAIN(TestConBDServidor)
#include "tst_conbd_servidor.moc"
