// The login window and the password window: the checks of a login, the
// session it fills, passwords kept only as hashes, and nothing of a password
// ever logged or shown.
#include "support/SchemaFixture.h"

#include "common/checks/LabelColour.h"
#include "common/messages/StatusMessage.h"
#include "common/security/PasswordHash.h"
#include "common/session/Session.h"
#include "common/sql/NullValues.h"
#include "common/ui/ProgramEnd.h"
#include "common/ui/WindowRegistry.h"
#include "platform/system/Clock.h"
#include "platform/system/Workstation.h"
#include "platform/ui/ScriptedDialogs.h"
#include "shell/login/FalhasLogin.h"
#include "shell/login/LoginRule.h"
#include "shell/login/frmasenh.h"
#include "shell/login/frmfire.h"
#include "shell/startup/WorkstationRow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSemaphore>
#include <QThread>
#include <QtTest>

using namespace tarvelune;
using namespace tarvelune::test;

// Drives the login window frmfire, the password window frmasenh and the login functions beneath
// them against a schema database opened by each test. The tests check which attempts are accepted,
// what the session and the workstation row hold afterwards, how repeated failures make the login
// wait, and that no password text reaches a log, dialog or status line. The helper structs below
// swap process-wide hooks for the length of one test: the main window factory, the program end and
// the Qt message handler, each put back in its destructor. init clears the failure count, session,
// workstation override and status message before every test, so no test depends on the order they
// run in. The metatype declaration lets SituacaoLogin serve as a QTest data column.
Q_DECLARE_METATYPE(tarvelune::SituacaoLogin)

namespace {

// Company name put in the session; every refusal dialog of the login window is expected to carry
// it as its title.
const QString kEmpresa = QString::fromUtf8(kTestCompanyName);
// Workstation number used three ways: as the override of this machine's number, as NumeroHD in the
// session and as the EstacaoTrabalho row created by garantirEstacaoTrabalho.
const QString kEstacao = QStringLiteral("777001");

void exec(Database& db, const SqlStatement& statement)
{
    // A failed QVERIFY2 inside a helper returns only from the helper, so the calling test goes on
    // after it; QTest still records the failure with the database's description.
    const DbResult result = db.exec(statement);
    QVERIFY2(result.ok, qPrintable(result.description));
}

// A user of group `grupo` whose SenhaSistema is `senha` as stored.
void addUser(Database& db, qint64 id, const QString& login, const QVariant& senha, qint64 grupo = 3, int nivel = 2)
{
    // Inserts the Pessoa row and then the PessoaUsuario row under the same id; senha goes in as a
    // bound value, so a null QVariant stores NULL and a string is stored as clear text.
    exec(db, {QStringLiteral("INSERT INTO Pessoa (PessoaID, TipoPessoaID, SituacaoID, Nome, UnidadeOperacionalID) "
                             "VALUES (?, 1, 1, ?, 7)"),
              {id, login}});
    exec(db, {QStringLiteral("INSERT INTO PessoaUsuario (PessoaID, NomeAcesso, SenhaSistema, GrupoUsuarioID, "
                             "NivelExperiencia, ApresentarConfiguracaoNivelExperiencia, UnidadeOperacionalID, "
                             "NovaVersao) VALUES (?, ?, ?, ?, ?, 0, 7, 0)"),
              {id, login, senha, grupo, nivel}});
}

QVariant storedPassword(Database& db, qint64 id)
{
    // Returns the column untouched, so a NULL comes back as a null QVariant that callers test with
    // isNull.
    return db.scalar({QStringLiteral("SELECT SenhaSistema FROM PessoaUsuario WHERE PessoaID = ?"), {id}});
}

// The main window as the login opens it: a stand-in under the registry's name.
struct MainWindowStandIn {
    // Number of times the factory ran, that is, how often the login opened the main window.
    int opened = 0;
    // QPointer turns windows deleted elsewhere into null, and deleting a null pointer does
    // nothing, so the destructor can delete them all.
    QList<QPointer<QWidget>> windows;
    MainWindowStandIn()
    {
        // The lambda captures this, so the object must outlive every open made during the test;
        // each call makes a fresh widget.
        WindowRegistry::instance().add(
            QStringLiteral("frmMDI"),
            [this] {
                ++opened;
                auto* window = new QWidget;
                windows.append(window);
                return window;
            },
            Acesso::Livre);
    }
    ~MainWindowStandIn()
    {
        // The name leaves the registry before the windows are deleted, so no window can be made
        // from an object being destroyed.
        WindowRegistry::instance().remove(QStringLiteral("frmMDI"));
        for (const QPointer<QWidget>& window : windows)
            delete window.data();
    }
};

// Counts the requests to end the program instead of ending it.
struct EndRecorder {
    int ends = 0;
    // The exit code passed to the hook is ignored; only the number of end requests is kept.
    EndRecorder() { definirEncerramento([this](int) { ++ends; }); }
    // Installing an empty function keeps later tests from calling into this destroyed object.
    ~EndRecorder() { definirEncerramento({}); }
};

// Every qDebug/qInfo/qWarning text while it lives.
QStringList* g_logged = nullptr;
// A Qt message handler is a plain function with no context, so the list is reached through the
// global pointer; messages arriving while no LogRecorder lives are dropped.
void recordMessage(QtMsgType, const QMessageLogContext&, const QString& text)
{
    if (g_logged)
        g_logged->append(text);
}
struct LogRecorder {
    QStringList logged;
    QtMessageHandler previous;
    LogRecorder()
    {
        // The pointer is set before the handler goes in so no message is lost between the two; a
        // second LogRecorder would overwrite the global, so one lives at a time.
        g_logged = &logged;
        previous = qInstallMessageHandler(recordMessage);
    }
    ~LogRecorder()
    {
        // The earlier handler is restored first, then the pointer cleared.
        qInstallMessageHandler(previous);
        g_logged = nullptr;
    }
};

} // namespace

class TestLogin : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // Clears the consecutive failure count held in memory, so the wait of one test does not
        // carry into the next.
        zerarFalhasLogin();
        resetSessao();
        // Every test sees kEstacao as this machine's workstation; cleanup sets the override back
        // to empty.
        setWorkstationOverride(kEstacao);
        // Empties the status line, so currentStatusText shows only what the running test produced.
        gfExibirMensagemStatus(QString());
    }
    void cleanup() { setWorkstationOverride(QString()); }

    void windowTexts()
    {
        frmfire login;
        // Texts are compared exactly, including the leading blank of the login title.
        QCOMPARE(login.windowTitle(), QStringLiteral(" Acesso ao Sistema"));
        QCOMPARE(login.lblNome->text(), QStringLiteral("Usuário"));
        QCOMPARE(login.lblSenha->text(), QStringLiteral("Senha"));
        QCOMPARE(login.txt_nome->maxLength(), 50);
        QCOMPARE(login.txt_senha->maxLength(), 50);
        QCOMPARE(login.txt_senha->echoMode(), QLineEdit::Password);
        QCOMPARE(login.btn_conf->text(), QStringLiteral("&Entrar"));
        QCOMPARE(login.btn_sai->text(), QStringLiteral("&Sair"));
        QVERIFY(!(login.windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(login.windowFlags() & Qt::WindowMaximizeButtonHint));
        // logado reads N until a login is accepted and S afterwards.
        QCOMPARE(login.logado(), QStringLiteral("N"));
        // The field's object name must be txt_senha, because loginCases compares
        // focusWidget()->objectName() with these names.
        QCOMPARE(login.findChild<QLineEdit*>(QStringLiteral("txt_senha")), login.txt_senha);

        frmasenh senha;
        QCOMPARE(senha.windowTitle(), QStringLiteral("Alteração de Senha"));
        QCOMPARE(senha.txt_atual->toolTip(), QStringLiteral(" Digite sua senha atual "));
        QCOMPARE(senha.txt_nova->toolTip(), QStringLiteral(" Digite sua nova senha "));
        QCOMPARE(senha.txt_conf->toolTip(), QStringLiteral(" Digite novamente a sua nova senha "));
        QCOMPARE(senha.lblAtual->text(), QStringLiteral("Senha atual"));
        QCOMPARE(senha.lblNova->text(), QStringLiteral("Nova senha"));
        QCOMPARE(senha.lblConf->text(), QStringLiteral("Confirmação"));
        for (QLineEdit* field : {senha.txt_atual, senha.txt_nova, senha.txt_conf})
            QCOMPARE(field->echoMode(), QLineEdit::Password);
    }

    // The login's cases through the window: what is stored, what is typed,
    // what the window says and where it leaves the focus.
    void loginCases_data()
    {
        // stored is the SenhaSistema value inserted; focus names the field expected to hold focus
        // after a refusal and is unused for accepted rows.
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<SituacaoLogin>("situation");
        QTest::addColumn<QString>("focus");

        // One hash serves most rows; the rows show the typed password is trimmed before checking,
        // while case and inner blanks still count.
        const QVariant hash = hashPassword(QStringLiteral("Segredo 1"));
        // A null QVariant of string type, so the inserted column is NULL rather than an empty
        // string.
        const QVariant nulo = QVariant(QMetaType(QMetaType::QString));
        const QString nome = QStringLiteral("maria");
        QTest::newRow("hash, right password")
            << hash << nome << QStringLiteral("Segredo 1") << SituacaoLogin::Aceito << QString();
        QTest::newRow("hash, blanks around the typed password")
            << hash << nome << QStringLiteral("  Segredo 1 ") << SituacaoLogin::Aceito << QString();
        QTest::newRow("hash, other case refused")
            << hash << nome << QStringLiteral("segredo 1") << SituacaoLogin::SenhaIncorreta << "txt_senha";
        QTest::newRow("hash, blank inside refused")
            << hash << nome << QStringLiteral("Segredo1") << SituacaoLogin::SenhaIncorreta << "txt_senha";
        QTest::newRow("hash of a password made with blanks, typed as made")
            << QVariant(hashPassword(QStringLiteral(" pad "))) << nome << QStringLiteral(" pad ")
            << SituacaoLogin::Aceito << QString();
        // A clear-text value is matched without its trailing blanks but still with case.
        QTest::newRow("clear text with trailing blanks")
            << QVariant(QStringLiteral("Segredo 1   ")) << nome << QStringLiteral("Segredo 1") << SituacaoLogin::Aceito
            << QString();
        QTest::newRow("clear text, other case refused")
            << QVariant(QStringLiteral("Segredo 1")) << nome << QStringLiteral("SEGREDO 1")
            << SituacaoLogin::SenhaIncorreta << "txt_senha";
        // Neither a NULL nor an empty stored value accepts any typed password; both end as a wrong
        // password, not as an unknown user.
        QTest::newRow("null password never logs in")
            << nulo << nome << QStringLiteral("qualquer") << SituacaoLogin::SenhaIncorreta << "txt_senha";
        QTest::newRow("empty stored password never logs in")
            << QVariant(QStringLiteral("")) << nome << QStringLiteral("x") << SituacaoLogin::SenhaIncorreta << "txt_senha";
        // An unknown name sends the focus back to the name field instead of the password.
        QTest::newRow("unknown user") << hash << QStringLiteral("joao") << QStringLiteral("Segredo 1")
                                      << SituacaoLogin::UsuarioNaoEncontrado << "txt_nome";
        QTest::newRow("name with blanks around is not the name")
            << hash << QStringLiteral(" maria") << QStringLiteral("Segredo 1") << SituacaoLogin::UsuarioNaoEncontrado
            << "txt_nome";
        // Name matching follows the database's comparison; the session then gets the spelling
        // stored in the row.
        QTest::newRow("name in other case: the database's rule")
            << hash << QStringLiteral("MARIA") << QStringLiteral("Segredo 1") << SituacaoLogin::Aceito << QString();
        // Blank-only name or password is refused before any lookup and reported with its own
        // situation.
        QTest::newRow("blank name") << hash << QStringLiteral("   ") << QStringLiteral("Segredo 1")
                                    << SituacaoLogin::NomeVazio << "txt_nome";
        QTest::newRow("blank password")
            << hash << nome << QStringLiteral("   ") << SituacaoLogin::SenhaVazia << "txt_senha";
        // The quoted text must match no user, and the attempt is refused like any other unknown
        // name.
        QTest::newRow("apostrophe in the name is only a character")
            << hash << QStringLiteral("maria' OR '1'='1") << QStringLiteral("Segredo 1")
            << SituacaoLogin::UsuarioNaoEncontrado << "txt_nome";
    }
    void loginCases()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(SituacaoLogin, situation);
        QFETCH(QString, focus);

        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        // Group 3 and level 1; the session is expected to report the level as Iniciante.
        addUser(test.db(), 40, QStringLiteral("maria"), stored, 3, 1);
        // The workstation row must exist, since the accepted login records on it the last name
        // used.
        QVERIFY(garantirEstacaoTrabalho(test.db(), kEstacao));
        sessao().nomeEmpresa = kEmpresa;
        sessao().numeroHD = kEstacao;
        // Dialogs are scripted and recorded, the main window factory counts opens and the end hook
        // counts end requests, so nothing real is shown or quit.
        ScriptedDialogs dialogs;
        MainWindowStandIn main;
        EndRecorder end;

        frmfire login;
        login.show();
        login.txt_nome->setText(name);
        login.txt_senha->setText(password);
        // The click runs the whole login before returning, so the checks below follow at once.
        QTest::mouseClick(login.btn_conf, Qt::LeftButton);

        if (situation == SituacaoLogin::Aceito) {
            QVERIFY(dialogs.shown().isEmpty());
            QCOMPARE(main.opened, 1);
            QCOMPARE(login.logado(), QStringLiteral("S"));
            QVERIFY(!login.isVisible());
            QCOMPARE(end.ends, 0);
            QVERIFY(test.db().isOpen());
            const Session& s = sessao();
            QCOMPARE(s.nomeUsuario, QStringLiteral("maria")); // as stored, not as typed
            QCOMPARE(s.pessoaIdUsuario, qint64(40));
            QCOMPARE(s.grupoUsuarioId, qint64(3));
            QCOMPARE(s.nivelExperiencia, NivelExperiencia::Iniciante);
            // The last name is written for this workstation in the stored spelling.
            QCOMPARE(lerUltimoNomeAcesso(test.db(), kEstacao).value_or(QString()), QStringLiteral("maria"));
            return;
        }
        // Every refusal: no main window, exactly one error dialog titled with the company name and
        // one beep.
        QCOMPARE(main.opened, 0);
        QCOMPARE(dialogs.texts(), QStringList{mensagemLogin(situation)});
        QCOMPARE(dialogs.shown().first().title, kEmpresa);
        QCOMPARE(dialogs.shown().first().icon, DialogIcon::Error);
        QCOMPARE(dialogs.beeps(), 1);
        QCOMPARE(login.focusWidget()->objectName(), focus);
        // Only the two outcomes that reached the database clear the password field; blank-field
        // refusals leave what was typed.
        const bool checkedAgainstDatabase =
            situation == SituacaoLogin::UsuarioNaoEncontrado || situation == SituacaoLogin::SenhaIncorreta;
        QCOMPARE(login.txt_senha->text().isEmpty(), checkedAgainstDatabase || password.isEmpty());
        QCOMPARE(login.logado(), QStringLiteral("N"));
        QVERIFY(sessao().nomeUsuario.isEmpty());
        // A refusal leaves SenhaSistema exactly as inserted, NULL included, and the workstation's
        // last name empty.
        if (stored.isNull())
            QVERIFY(storedPassword(test.db(), 40).isNull());
        else
            QCOMPARE(storedPassword(test.db(), 40).toString(), stored.toString());
        QVERIFY(gfNuloTexto(test.db().scalar({QStringLiteral("SELECT UltimoNomeAcesso FROM EstacaoTrabalho WHERE "
                                                             "NumeroHD = ?"),
                                              {kEstacao}}))
                    .isEmpty());
        // There is no limit: the next attempt is checked at once.
        dialogs.clear();
        login.txt_nome->setText(QStringLiteral("maria"));
        login.txt_senha->setText(QStringLiteral("errada"));
        // This is at most the second consecutive failure, which the wait table leaves without a
        // wait, so the attempt is checked and one dialog appears.
        QTest::mouseClick(login.btn_conf, Qt::LeftButton);
        QCOMPARE(dialogs.texts().size(), 1);
    }

    void clearTextIsReplacedByItsHash()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        // Stored as clear text with blanks on both sides; the typed password has none.
        addUser(test.db(), 41, QStringLiteral("antigo"), QStringLiteral(" Velha123  "));
        ScriptedDialogs dialogs;

        const ResultadoLogin first = efetuarLogin(test.db(), QStringLiteral("antigo"), QStringLiteral("Velha123"));
        QCOMPARE(first.situacao, SituacaoLogin::Aceito);
        // senhaEmTextoClaro reports that the clear text matched; the value is then replaced by a
        // hash that verifies the trimmed password and does not contain it.
        QVERIFY(first.usuario.senhaEmTextoClaro);
        const QString stored = storedPassword(test.db(), 41).toString();
        QVERIFY(isPasswordHash(stored));
        QVERIFY(!stored.contains(QStringLiteral("Velha123")));
        QVERIFY(verifyPassword(QStringLiteral("Velha123"), stored));

        // The hash answers from now on; the clear comparison is gone.
        const ResultadoLogin second = efetuarLogin(test.db(), QStringLiteral("antigo"), QStringLiteral(" Velha123"));
        QCOMPARE(second.situacao, SituacaoLogin::Aceito);
        // The flag is now false: the hash answered, and the stored value stays the same hash.
        QVERIFY(!second.usuario.senhaEmTextoClaro);
        QCOMPARE(storedPassword(test.db(), 41).toString(), stored);
        QCOMPARE(efetuarLogin(test.db(), QStringLiteral("antigo"), QStringLiteral("velha123")).situacao,
                 SituacaoLogin::SenhaIncorreta);
        // Typing the stored hash itself is refused, so the hash does not work as a password.
        QCOMPARE(efetuarLogin(test.db(), QStringLiteral("antigo"), stored).situacao, SituacaoLogin::SenhaIncorreta);
        // efetuarLogin shows no dialog; messages belong to the window.
        QVERIFY(dialogs.shown().isEmpty());
    }

    void waitGrowsAfterRepeatedFailures_data()
    {
        // The rows give the wait for a number of consecutive failures: none for the first two,
        // 1000 ms at the third, doubling with each further failure (sixth: 1000 × 2³ = 8000), and
        // held at 30000 ms from the eighth on.
        QTest::addColumn<int>("falhas");
        QTest::addColumn<int>("espera");
        QTest::newRow("first") << 1 << 0;
        QTest::newRow("second") << 2 << 0;
        QTest::newRow("third") << 3 << 1000;
        QTest::newRow("fourth") << 4 << 2000;
        QTest::newRow("sixth") << 6 << 8000;
        QTest::newRow("eighth") << 8 << 30000;
        QTest::newRow("hundredth") << 100 << 30000;
    }
    void waitGrowsAfterRepeatedFailures()
    {
        QFETCH(int, falhas);
        QFETCH(int, espera);
        QCOMPARE(esperaAposFalhasMs(falhas), espera);
    }

    // Unknown names and wrong passwords count alike; "Entrar" waits after the
    // third; the messages stay the same; a login that succeeds starts again.
    void repeatedFailuresMakeTheLoginWait()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        addUser(test.db(), 45, QStringLiteral("rita"), hashPassword(QStringLiteral("certa-123")));
        QVERIFY(garantirEstacaoTrabalho(test.db(), kEstacao));
        sessao().nomeEmpresa = kEmpresa;
        sessao().numeroHD = kEstacao;
        ScriptedDialogs dialogs;
        MainWindowStandIn main;
        EndRecorder end;

        frmfire login;
        login.show();
        // Three failures in a row: first an unknown name, then two wrong passwords for rita.
        const QList<std::pair<QString, QString>> tentativas{
            {QStringLiteral("ninguem"), QStringLiteral("qualquer")},
            {QStringLiteral("rita"), QStringLiteral("errada")},
            {QStringLiteral("rita"), QStringLiteral("errada-de-novo")},
        };
        for (const auto& [nome, senha] : tentativas) {
            // Holds before each of the three tries, since the first two failures bring no wait.
            QVERIFY(login.btn_conf->isEnabled());
            login.txt_nome->setText(nome);
            login.txt_senha->setText(senha);
            QTest::mouseClick(login.btn_conf, Qt::LeftButton);
        }
        QCOMPARE(dialogs.texts(), (QStringList{mensagemLogin(SituacaoLogin::UsuarioNaoEncontrado),
                                               mensagemLogin(SituacaoLogin::SenhaIncorreta),
                                               mensagemLogin(SituacaoLogin::SenhaIncorreta)}));
        QCOMPARE(falhasLoginSeguidas(), 3);
        QVERIFY(!login.btn_conf->isEnabled());
        // After the third failure the button is disabled while the window's own timer runs for the
        // 1000 ms the table gives.
        QVERIFY(login.espera()->isActive());
        QCOMPARE(login.espera()->interval(), 1000);

        // Enter does not press a waiting button.
        login.txt_senha->setText(QStringLiteral("certa-123"));
        QTest::keyClick(login.txt_senha, Qt::Key_Return);
        QCOMPARE(main.opened, 0);

        // Restarting the timer with 0 ms makes it fire on the next event loop pass; QTRY_VERIFY
        // spins the loop until the button is enabled again.
        login.espera()->start(0);
        QTRY_VERIFY(login.btn_conf->isEnabled());
        login.txt_nome->setText(QStringLiteral("rita"));
        login.txt_senha->setText(QStringLiteral("certa-123"));
        QTest::mouseClick(login.btn_conf, Qt::LeftButton);
        QCOMPARE(main.opened, 1);
        // A successful login sets the consecutive count back to zero.
        QCOMPARE(falhasLoginSeguidas(), 0);
    }

    // Starting the program again gives a name no free tries back: its
    // failures are kept in the database, per login. Another name is not held
    // up, and once the wait is over the name may try again.
    void aNamesFailuresOutliveARestart()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        addUser(test.db(), 45, QStringLiteral("rita"), hashPassword(QStringLiteral("certa-123")));
        addUser(test.db(), 46, QStringLiteral("joao"), hashPassword(QStringLiteral("outra-123")));
        QVERIFY(garantirEstacaoTrabalho(test.db(), kEstacao));
        sessao().nomeEmpresa = kEmpresa;
        sessao().numeroHD = kEstacao;
        const QDateTime inicio(QDate(2024, 3, 10), QTime(9, 0));
        // A FixedClock makes the stored failure times and the wait depend only on relogio.set; the
        // scope guard uninstalls it even when a check fails and returns early.
        FixedClock relogio(inicio);
        installClock(&relogio);
        const auto restaurarRelogio = qScopeGuard([] { installClock(nullptr); });
        ScriptedDialogs dialogs;
        MainWindowStandIn main;
        EndRecorder end;
        // entrar first ends any wait held by the window's timer, so only the wait kept in the
        // database can still hold an attempt back.
        const auto entrar = [](frmfire& login, const QString& nome, const QString& senha) {
            login.espera()->start(0);
            QTRY_VERIFY(login.btn_conf->isEnabled());
            login.txt_nome->setText(nome);
            login.txt_senha->setText(senha);
            QTest::mouseClick(login.btn_conf, Qt::LeftButton);
        };
        {
            frmfire login;
            login.show();
            // A minute apart: each wait is over before the next try.
            for (int i = 0; i < 4; ++i) {
                relogio.set(inicio.addSecs(60 * i));
                // Typed in capitals, yet the failures are counted in the row for rita, as the
                // query below shows.
                entrar(login, QStringLiteral("RITA"), QStringLiteral("errada"));
            }
        }
        // Four failures, so by the table the next try needs 2000 ms after the last one.
        QCOMPARE(test.db().scalar("SELECT Falhas FROM TentativaLogin WHERE NomeAcesso = 'rita'").toInt(), 4);

        // The program again: nothing of the run is left but the database.
        zerarFalhasLogin();
        dialogs.clear();
        frmfire depois;
        depois.show();
        // The clock still stands at the fourth failure's time, so even the right password is
        // refused with the message for a 2000 ms wait and no main window opens.
        entrar(depois, QStringLiteral("rita"), QStringLiteral("certa-123"));
        QCOMPARE(main.opened, 0);
        QCOMPARE(dialogs.texts(), QStringList{mensagemEsperaLogin(2000)});
        // joao has no failures stored and is let in at once.
        entrar(depois, QStringLiteral("joao"), QStringLiteral("outra-123"));
        QCOMPARE(main.opened, 1);

        // Two seconds after the fourth failure, when its 2000 ms wait has just run out.
        relogio.set(inicio.addSecs(3 * 60 + 2));
        frmfire passada;
        passada.show();
        entrar(passada, QStringLiteral("rita"), QStringLiteral("certa-123"));
        QCOMPARE(main.opened, 2);
        // The accepted login removes rita's row, leaving the table empty.
        QCOMPARE(test.db().scalar("SELECT COUNT(*) FROM TentativaLogin").toInt(), 0);
    }

    // Eight workstations trying one name at once, each on its own
    // connection, as many times as they can: the tries that pass to the
    // password are exactly the ones with no wait before them, and the count
    // keeps every one of them.
    void triesOfOneNameAtOnceEachCount()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        const ConnectionParameters parametros = test.parameters();
        const QDateTime agora(QDate(2024, 3, 10), QTime(9, 0));
        // Shared by all eight threads, hence atomic.
        QAtomicInt passaram = 0;
        QStringList erros;
        // Each thread opens its connection first and then blocks here, so all tries start together
        // instead of being spread out by connection time.
        QSemaphore largada;
        std::vector<std::unique_ptr<QThread>> estacoes;
        for (int e = 0; e < 8; ++e) {
            // The lambda captures by reference; every captured local outlives the threads, which
            // are all waited on below.
            estacoes.emplace_back(QThread::create([&] {
                Database db;
                const bool aberta = db.open(parametros);
                largada.acquire();
                if (!aberta) {
                    erros << db.openError();
                    return;
                }
                // Three tries per thread, all at one fixed time so no wait ever runs out: 24 tries
                // in all.
                for (int i = 0; i < 3; ++i)
                    if (tomarTentativaDoLogin(db, QStringLiteral("rita"), agora).esperaMs == 0)
                        passaram.fetchAndAddOrdered(1);
            }));
            estacoes.back()->start();
        }
        // Lets all eight threads go at once.
        largada.release(8);
        for (auto& estacao : estacoes)
            QVERIFY(estacao->wait(60000));
        QVERIFY2(erros.isEmpty(), qPrintable(erros.join(u'|')));
        // Of the 24 tries exactly kFalhasSemEspera got a zero wait, and the stored count equals
        // them, so no try that passed was lost or counted twice.
        QCOMPARE(int(passaram), kFalhasSemEspera);
        QCOMPARE(test.db().scalar("SELECT Falhas FROM TentativaLogin WHERE NomeAcesso = 'rita'").toInt(),
                 kFalhasSemEspera);
    }

    // A database that takes no writes lets the user in and says so.
    void readOnlyDatabaseSaysSoAtLogin()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        addUser(test.db(), 46, QStringLiteral("leo"), hashPassword(QStringLiteral("leitura-1")));
        QVERIFY(garantirEstacaoTrabalho(test.db(), kEstacao));
        sessao().nomeEmpresa = kEmpresa;
        sessao().numeroHD = kEstacao;
        const QString somenteLeitura = test.db().engine() == Dialect::PostgreSql
            ? QStringLiteral("SET default_transaction_read_only = on")
            : QStringLiteral("PRAGMA query_only = ON");
        QVERIFY(test.db().exec(somenteLeitura).ok);
        ScriptedDialogs dialogs;
        MainWindowStandIn main;
        EndRecorder end;

        frmfire login;
        login.show();
        login.txt_nome->setText(QStringLiteral("leo"));
        login.txt_senha->setText(QStringLiteral("leitura-1"));
        QTest::mouseClick(login.btn_conf, Qt::LeftButton);
        // The login still opens the main window; the only dialog is the read-only notice, titled
        // with the company.
        QCOMPARE(main.opened, 1);
        QCOMPARE(dialogs.shown().size(), 1);
        QVERIFY2(dialogs.last()->text.startsWith(QStringLiteral("A base de dados está somente para leitura")),
                 qPrintable(dialogs.last()->text));
        QCOMPARE(dialogs.last()->title, kEmpresa);
    }

    // A refused login writes nothing: a clear-text password stays as it was.
    void refusedLoginKeepsTheClearText()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        addUser(test.db(), 42, QStringLiteral("antigo"), QStringLiteral("Velha123"));
        // Wrong by one character: refused, so the clear text must not be replaced by a hash.
        QCOMPARE(efetuarLogin(test.db(), QStringLiteral("antigo"), QStringLiteral("Velha12")).situacao,
                 SituacaoLogin::SenhaIncorreta);
        QCOMPARE(storedPassword(test.db(), 42).toString(), QStringLiteral("Velha123"));
    }

    void passwordNeverLoggedOrShown()
    {
        const QString secret = QStringLiteral("Zq7-segredo-unico");
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        addUser(test.db(), 43, QStringLiteral("pedro"), secret, 3, 1); // clear text: migrated at login
        QVERIFY(garantirEstacaoTrabalho(test.db(), kEstacao));
        sessao().nomeEmpresa = kEmpresa;
        ScriptedDialogs dialogs;
        MainWindowStandIn main;
        EndRecorder end;
        LogRecorder log;

        {
            frmfire login;
            login.show();
            // Three tries: case changed, a character added, then the right one, which is accepted
            // and opens the main window.
            const QStringList attempts{secret.toUpper(), secret + QStringLiteral("x"), secret};
            for (const QString& attempt : attempts) {
                login.txt_nome->setText(QStringLiteral("pedro"));
                login.txt_senha->setText(attempt);
                QTest::mouseClick(login.btn_conf, Qt::LeftButton);
            }
            QCOMPARE(main.opened, 1);
        }
        // The password window: a wrong current password, then a change.
        {
            frmasenh window;
            window.show();
            window.txt_atual->setText(secret + QStringLiteral("?"));
            window.txt_nova->setText(secret + QStringLiteral("-nova"));
            window.txt_conf->setText(secret + QStringLiteral("-nova"));
            QTest::mouseClick(window.btnGravar, Qt::LeftButton);
            window.txt_atual->setText(secret);
            window.txt_nova->setText(secret + QStringLiteral("-nova"));
            window.txt_conf->setText(secret + QStringLiteral("-nova"));
            // The answer is queued before the second click because only the valid change asks for
            // confirmation.
            dialogs.queueAnswer(DialogAnswer::Yes);
            QTest::mouseClick(window.btnGravar, Qt::LeftButton);
        }
        QVERIFY(dialogs.texts().contains(QStringLiteral("Gravação efetuada com êxito.")));

        // Collects everything that could show text: log messages, each dialog's text and title,
        // and the status line.
        QStringList seen = log.logged;
        for (const ScriptedDialogs::Shown& shown : dialogs.shown())
            seen << shown.text << shown.title;
        seen << currentStatusText();
        // Keeps the check below from passing with nothing to look at.
        QVERIFY(!seen.isEmpty());
        for (const QString& text : seen) {
            QVERIFY2(!text.contains(secret, Qt::CaseInsensitive), qPrintable(text));
            // The tail of the secret is searched too, so a text quoting only part of the password
            // is caught as well.
            QVERIFY2(!text.contains(QStringLiteral("segredo-unico"), Qt::CaseInsensitive), qPrintable(text));
        }
        // The stored value ends as a hash of the new password.
        const QString stored = storedPassword(test.db(), 43).toString();
        QVERIFY(isPasswordHash(stored));
        QVERIFY(verifyPassword(secret + QStringLiteral("-nova"), stored));
    }

    void rememberedNameOnThisWorkstationOnly()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        addUser(test.db(), 44, QStringLiteral("ana"), hashPassword(QStringLiteral("abc")));
        QVERIFY(garantirEstacaoTrabalho(test.db(), kEstacao));
        // A second workstation row, to show the remembered name belongs to one workstation only.
        QVERIFY(garantirEstacaoTrabalho(test.db(), QStringLiteral("999")));
        sessao().numeroHD = kEstacao;
        ScriptedDialogs dialogs;
        MainWindowStandIn main;

        {
            frmfire login;
            login.show();
            // Form_Activate is called directly to run what activation fills in: the remembered
            // name and the focus.
            login.Form_Activate();
            QVERIFY(login.txt_nome->text().isEmpty());
            QCOMPARE(login.focusWidget(), login.txt_nome);
            // Typed in capitals; the name saved for the workstation is the stored spelling.
            login.txt_nome->setText(QStringLiteral("ANA"));
            login.txt_senha->setText(QStringLiteral("abc"));
            QTest::mouseClick(login.btn_conf, Qt::LeftButton);
            QCOMPARE(main.opened, 1);
        }
        {
            frmfire login;
            login.show();
            login.Form_Activate();
            QCOMPARE(login.txt_nome->text(), QStringLiteral("ana")); // the name as stored
            // With a name filled in, the focus goes straight to the password.
            QCOMPARE(login.focusWidget(), login.txt_senha);
        }
        // Another workstation offers nothing.
        sessao().numeroHD = QStringLiteral("999");
        {
            frmfire login;
            login.show();
            login.Form_Activate();
            QVERIFY(login.txt_nome->text().isEmpty());
            QCOMPARE(login.focusWidget(), login.txt_nome);
        }
    }

    void leavingWithoutLoginEndsTheProgram_data()
    {
        QTest::addColumn<bool>("byButton");
        QTest::newRow("Sair") << true;
        QTest::newRow("close box") << false;
    }
    void leavingWithoutLoginEndsTheProgram()
    {
        QFETCH(bool, byButton);
        // No user is needed: either way out requests the end once, closes the database and shows
        // no dialog.
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        ScriptedDialogs dialogs;
        EndRecorder end;
        frmfire login;
        login.show();
        if (byButton)
            QTest::mouseClick(login.btn_sai, Qt::LeftButton);
        else
            login.close();
        QCOMPARE(end.ends, 1);
        QVERIFY(!test.db().isOpen());
        QVERIFY(dialogs.shown().isEmpty());
    }

    void enterKeys()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        addUser(test.db(), 45, QStringLiteral("rui"), hashPassword(QStringLiteral("abc")));
        ScriptedDialogs dialogs;
        MainWindowStandIn main;
        frmfire login;
        login.show();
        // Key events and focus changes need an active window.
        QVERIFY(QTest::qWaitForWindowActive(&login));
        login.txt_nome->setFocus();
        login.txt_nome->setText(QStringLiteral("rui"));
        // Return in the name field moves to the password instead of submitting.
        QTest::keyClick(login.txt_nome, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), login.txt_senha);
        login.txt_senha->setText(QStringLiteral("abc"));
        // Return in the password field submits; no workstation or company is set in this test, and
        // the main window still opens.
        QTest::keyClick(login.txt_senha, Qt::Key_Return);
        QCOMPARE(main.opened, 1);
    }

    void passwordWindow_data()
    {
        QTest::addColumn<QString>("atual");
        QTest::addColumn<QString>("nova");
        QTest::addColumn<QString>("conf");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("redLabel");
        QTest::addColumn<QString>("stored"); // the password that works afterwards

        QTest::newRow("accepted") << "velha" << "nova senha" << "nova senha"
                                  << "Gravação efetuada com êxito." << QString() << "nova senha";
        // Blanks around the text are trimmed in all three fields before comparing.
        QTest::newRow("confirmation with blanks around is accepted")
            << " velha " << " nova senha" << "nova senha  " << "Gravação efetuada com êxito." << QString()
            << "nova senha";
        // Inner blanks make the confirmation differ; redLabel names the label of the failing field
        // so its colour can be checked.
        QTest::newRow("blanks inside refused") << "velha" << "nova senha" << "novasenha"
                                               << "Confirmação de senha não confere." << "lblConf" << "velha";
        // The current password is compared with case.
        QTest::newRow("wrong current password") << "Velha" << "nova senha" << "nova senha" << "Senha atual não confere."
                                                << "lblAtual" << "velha";
        // The creation's rule holds here too.
        QTest::newRow("new password too short")
            << "velha" << "x" << "x" << "A senha deve ter pelo menos 6 caracteres, sem contar os espaços no início e no fim."
            << "lblNova" << "velha";
        // A blank-only new password counts as missing.
        QTest::newRow("missing new password") << "velha" << "  " << "nova"
                                              << "O campo \"Nova senha\" precisa ser informado." << "lblNova"
                                              << "velha";
    }
    void passwordWindow()
    {
        QFETCH(QString, atual);
        QFETCH(QString, nova);
        QFETCH(QString, conf);
        QFETCH(QString, message);
        QFETCH(QString, redLabel);
        QFETCH(QString, stored);

        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        addUser(test.db(), 46, QStringLiteral("lia"), hashPassword(QStringLiteral("velha")));
        // The window works on the session's user, so the session is filled by hand instead of by a
        // login.
        sessao().nomeUsuario = QStringLiteral("lia");
        sessao().pessoaIdUsuario = 46;
        sessao().nivelExperiencia = NivelExperiencia::Iniciante;
        ScriptedDialogs dialogs;
        // Yes is queued for the confirmation; rows that fail never ask, so it stays unused.
        dialogs.queueAnswer(DialogAnswer::Yes);

        frmasenh window;
        window.show();
        window.txt_atual->setText(atual);
        window.txt_nova->setText(nova);
        window.txt_conf->setText(conf);
        QTest::mouseClick(window.btnGravar, Qt::LeftButton);

        QVERIFY(dialogs.texts().contains(message));
        // Dialogs of this window are titled with the user name, not the company.
        QCOMPARE(dialogs.last()->title, QStringLiteral("lia"));
        const QString now = storedPassword(test.db(), 46).toString();
        // In every row the column holds a hash afterwards: of the new password on success, of the
        // old one otherwise.
        QVERIFY(isPasswordHash(now));
        QVERIFY(verifyPassword(stored, now));
        if (redLabel.isEmpty()) {
            // A success first asks for confirmation, then clears all three fields and returns
            // focus to the current password.
            QCOMPARE(dialogs.texts().first(), QStringLiteral("Confirma a gravação ?"));
            QVERIFY(window.txt_atual->text().isEmpty());
            QVERIFY(window.txt_nova->text().isEmpty());
            QVERIFY(window.txt_conf->text().isEmpty());
            QCOMPARE(window.focusWidget(), window.txt_atual);
        } else {
            // A refusal shows only its message, with no confirmation, and repeats it on the status
            // line with a trailing blank.
            QCOMPARE(dialogs.texts(), QStringList{message});
            QCOMPARE(currentStatusText(), message + QLatin1Char(' '));
            auto* label = window.findChild<QLabel*>(redLabel);
            QVERIFY(label);
            // The failing field's label is painted in the invalid colour.
            QCOMPARE(corRotulo(label).rgb(), kCorRotuloInvalido);
            QCOMPARE(window.txt_nova->text(), nova); // the fields stay as typed
        }
    }

    void passwordWindowNoAnswerWritesNothing()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        const QString hash = hashPassword(QStringLiteral("velha"));
        addUser(test.db(), 47, QStringLiteral("leo"), hash);
        sessao().nomeUsuario = QStringLiteral("leo");
        sessao().pessoaIdUsuario = 47;
        sessao().nivelExperiencia = NivelExperiencia::Experiente;
        ScriptedDialogs dialogs;
        // Answering No must leave the stored hash and the typed fields as they were.
        dialogs.queueAnswer(DialogAnswer::No);
        frmasenh window;
        window.show();
        window.txt_atual->setText(QStringLiteral("velha"));
        window.txt_nova->setText(QStringLiteral("nova senha"));
        window.txt_conf->setText(QStringLiteral("nova senha"));
        QTest::mouseClick(window.btnGravar, Qt::LeftButton);
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("Confirma a gravação ?")});
        QCOMPARE(storedPassword(test.db(), 47).toString(), hash);
        QCOMPARE(window.txt_nova->text(), QStringLiteral("nova senha"));
    }
};

// QTEST_MAIN builds the application object the widgets need and runs every private slot, with init
// before and cleanup after each.
QTEST_MAIN(TestLogin)
#include "tst_login.moc"
