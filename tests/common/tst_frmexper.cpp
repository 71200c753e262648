// The experience window: reading and storing the level, and leaving it.
#include "support/ContextoTeste.h"
#include "support/TestDatabase.h"

#include "common/messages/ExperienceLevel.h"
#include "common/messages/StatusMessage.h"
#include "common/messages/frmExper.h"
#include "common/session/Session.h"
#include "common/sql/NullValues.h"
#include "common/ui/ProgramEnd.h"
#include "platform/db/ColumnTypes.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QtTest>
#include <QtWidgets>

using namespace tarvelune;
using namespace tarvelune::test;

namespace {

// PessoaID of the user under test; init puts it in the session, and some tests add a neighbour at
// kUsuario + 1 to prove that only this row changes.
constexpr qint64 kUsuario = 5;

// Column types come from columnType for the open engine's dialect, so one statement builds the
// table on whichever engine the test database uses; %2 is a 50-character text and %3 the yes/no
// kind.
void createUserTable(Database& db)
{
    const Dialect engine = db.engine();
    const DbResult created = db.exec(
        QStringLiteral("CREATE TABLE PessoaUsuario (PessoaID %1 PRIMARY KEY, NomeAcesso %2, SenhaSistema %2, "
                       "GrupoUsuarioID %1, NivelExperiencia %1, ApresentarConfiguracaoNivelExperiencia %3, "
                       "UnidadeOperacionalID %1 NOT NULL)")
            .arg(columnType(engine, ColumnKind::Long), columnType(engine, ColumnKind::Text, 50),
                 columnType(engine, ColumnKind::YesNo)));
    // A failed statement fails the test and reports the database's own description.
    QVERIFY2(created.ok, qPrintable(created.description));
}

// Group 1 and unit 7 are fixed because UnidadeOperacionalID is NOT NULL. The level goes in as a
// QVariant so a row with no level can be stored, and show fills the yes/no column. The access name
// is built from the id, so id 5 gives "usuario5".
void addUser(Database& db, qint64 id, const QVariant& level, int show)
{
    const DbResult inserted =
        db.exec({QStringLiteral("INSERT INTO PessoaUsuario (PessoaID, NomeAcesso, GrupoUsuarioID, NivelExperiencia, "
                                "ApresentarConfiguracaoNivelExperiencia, UnidadeOperacionalID) "
                                "VALUES (?, ?, 1, ?, ?, 7)"),
                 {id, QStringLiteral("usuario%1").arg(id), level, show}});
    QVERIFY2(inserted.ok, qPrintable(inserted.description));
}

// The level and show flag of one row as plain ints; stored() returns -1 in both when the row is
// missing.
struct Stored {
    int level;
    int show;
};

// The level is read through gfNuloInteiro and the flag through gfNuloSimNao, and the flag is
// folded to 1 or 0. This lets tests compare both with the integers their data rows expect.
Stored stored(Database& db, qint64 id)
{
    Rows rows = db.query({QStringLiteral("SELECT NivelExperiencia, ApresentarConfiguracaoNivelExperiencia "
                                         "FROM PessoaUsuario WHERE PessoaID = ?"),
                          {id}});
    if (!rows.next())
        return {-1, -1};
    return {int(gfNuloInteiro(rows.value(QStringLiteral("NivelExperiencia")))),
            gfNuloSimNao(rows.value(QStringLiteral("ApresentarConfiguracaoNivelExperiencia"))) ? 1 : 0};
}

} // namespace

class TestFrmExper : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test. It resets the session and points it at kUsuario, then clears the
    // status text so each test's status check sees only its own message.
    void init()
    {
        resetSessao();
        sessao().nomeUsuario = QStringLiteral("MARIA");
        sessao().nomeEmpresa = QStringLiteral("Empresa Teste Ltda");
        sessao().pessoaIdUsuario = kUsuario;
        gfExibirMensagemStatus(QString());
    }

    void texts()
    {
        // This title is set before the window is built, and the explanation and check-box texts
        // checked below contain it.
        sessao().tituloSistema = QStringLiteral("Zedizer uv Izoz Iridoz");
        frmExper window;
        QCOMPARE(window.windowTitle(), QStringLiteral("Nível de Experiência do Usuário"));
        const auto* explanation = window.findChild<QLabel*>(QStringLiteral("lblExplicacao"));
        QVERIFY(explanation);
        QVERIFY(explanation->text().startsWith(
            QStringLiteral("O Zelvarin Zedizer uv Izoz Iridoz é dotado de um método de ajuda que auxilia")));
        QVERIFY(explanation->text().endsWith(QStringLiteral("de agilizar as operações.")));
        QCOMPARE(window.findChild<QRadioButton*>(QStringLiteral("optExperiencia_0"))->text(),
                 QStringLiteral("Sou um Usuário Iniciante e desejo obter ajuda através de mensagens em Tela"));
        QCOMPARE(window.findChild<QRadioButton*>(QStringLiteral("optExperiencia_1"))->text(),
                 QStringLiteral("Sou um Usuário Experiente, conheço o sistema e não necessito de ajuda"));
        QCOMPARE(window.chkExibir->text(),
                 QStringLiteral("Não exibir esta tela ao iniciar o Zelvarin Zedizer uv Izoz Iridoz"));
        QCOMPARE(window.btnContinuar->text(), QStringLiteral("&Continuar"));
        QCOMPARE(window.btnSair->text(), QStringLiteral("&Sair"));
        // The title bar has no close button; onlyItsButtonsLeaveTheWindow covers the other ways of
        // closing.
        QVERIFY(!(window.windowFlags() & Qt::WindowCloseButtonHint));
    }

    // Each row gives the stored level, the option that must start checked (0 beginner, 1 expert),
    // the option picked, the don't-show box, and the expected stored level (1 beginner, 2 expert)
    // and show flag. The flag is the inverse of the box. In the last row no level is stored, so
    // option 1 starts checked; expert with the box ticked then stores 2 and 0.
    void continueStoresTheChoice_data()
    {
        QTest::addColumn<QVariant>("storedLevel");
        QTest::addColumn<int>("shownOption");
        QTest::addColumn<int>("chosenOption");
        QTest::addColumn<bool>("dontShowAgain");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("show");
        QTest::newRow("beginner stays, shown again") << QVariant(1) << 0 << 0 << false << 1 << 1;
        QTest::newRow("beginner becomes expert, not shown again") << QVariant(1) << 0 << 1 << true << 2 << 0;
        QTest::newRow("expert becomes beginner") << QVariant(2) << 1 << 0 << false << 1 << 1;
        QTest::newRow("no level yet reads as expert") << QVariant() << 1 << 1 << true << 2 << 0;
    }
    void continueStoresTheChoice()
    {
        QFETCH(QVariant, storedLevel);
        QFETCH(int, shownOption);
        QFETCH(int, chosenOption);
        QFETCH(bool, dontShowAgain);
        QFETCH(int, level);
        QFETCH(int, show);
        TARVELUNE_OPEN_TEST_DATABASE(test);
        createUserTable(test.db());
        addUser(test.db(), kUsuario, storedLevel, 1);
        // A second user at level 1 must still read 1 after saving, which shows the update is
        // limited to kUsuario's row.
        addUser(test.db(), kUsuario + 1, 1, 1);
        // The dialogs shown during the test are recorded, and the test requires none, so a
        // successful save reports only through the status bar.
        ScriptedDialogs dialogs;

        frmExper window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.optExperiencia->checkedId(), shownOption);
        window.optExperiencia->button(chosenOption)->setChecked(true);
        window.chkExibir->setChecked(dontShowAgain);
        // Continue must hide and accept the window without asking to end the program. It must also
        // update both the session level and the stored row, and leave the success message in the
        // status bar.
        QTest::mouseClick(window.btnContinuar, Qt::LeftButton);

        QVERIFY(!window.isVisible());
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QVERIFY(!window.encerramentoSolicitado());
        // nivelExperienciaDe turns the expected number into the session's enum, so 1 compares with
        // the beginner value and 2 with expert.
        QCOMPARE(sessao().nivelExperiencia, nivelExperienciaDe(level));
        const Stored row = stored(test.db(), kUsuario);
        QCOMPARE(row.level, level);
        QCOMPARE(row.show, show);
        QCOMPARE(stored(test.db(), kUsuario + 1).level, 1); // only the user's own row
        QCOMPARE(currentStatusText(), QStringLiteral("Gravação efetuada com êxito. "));
        QVERIFY(dialogs.shown().isEmpty());
    }

    void enterInTheOptionsPressesContinue()
    {
        TARVELUNE_OPEN_TEST_DATABASE(test);
        createUserTable(test.db());
        addUser(test.db(), kUsuario, 1, 1);
        ScriptedDialogs dialogs;
        frmExper window;
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.chkExibir->setChecked(true);
        window.chkExibir->setFocus();
        // Return is pressed on the check box, not on a button, yet the stored show flag becomes 0.
        // So Return from inside the window runs Continue with the box ticked.
        QTest::keyClick(window.chkExibir, Qt::Key_Return);
        QVERIFY(!window.isVisible());
        QCOMPARE(stored(test.db(), kUsuario).show, 0);
    }

    void onlyItsButtonsLeaveTheWindow()
    {
        TARVELUNE_OPEN_TEST_DATABASE(test);
        createUserTable(test.db());
        addUser(test.db(), kUsuario, 1, 1);
        frmExper window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Neither Escape nor close() hides the window.
        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(window.isVisible());
        window.close();
        QVERIFY(window.isVisible());
    }

    void leaveEndsTheProgramWithoutSaving()
    {
        TARVELUNE_OPEN_TEST_DATABASE(test);
        createUserTable(test.db());
        addUser(test.db(), kUsuario, 1, 1);
        ScriptedDialogs dialogs;
        int endedWith = -1;
        // The program-ending action is replaced by a lambda that records the exit code, so Sair
        // does not end the test process. It is reset to empty right after the click because the
        // lambda refers to a local variable.
        definirEncerramento([&endedWith](int code) { endedWith = code; });

        frmExper window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Expert and don't-show-again are picked before Sair. The unchanged row afterwards shows
        // these choices are discarded.
        window.optExperiencia->button(1)->setChecked(true);
        window.chkExibir->setChecked(true);
        QTest::mouseClick(window.btnSair, Qt::LeftButton);
        definirEncerramento({});

        QVERIFY(!window.isVisible());
        QVERIFY(window.encerramentoSolicitado());
        QCOMPARE(endedWith, 0);
        // Sair closes the connection, so the row is read back through a second one from
        // openAnother.
        QVERIFY(!test.db().isOpen()); // the connection is closed
        // The session keeps the beginner level read from the row, even though expert was checked.
        QCOMPARE(sessao().nivelExperiencia, NivelExperiencia::Iniciante);

        std::unique_ptr<Database> again = test.openAnother();
        QVERIFY(again && again->isOpen());
        const Stored row = stored(*again, kUsuario);
        QCOMPARE(row.level, 1);
        QCOMPARE(row.show, 1);
    }

    void levelReadAndWrittenWithoutTheWindow()
    {
        TARVELUNE_OPEN_TEST_DATABASE(test);
        createUserTable(test.db());
        addUser(test.db(), kUsuario, 2, 1);
        // The level can be read straight from the database: 2 gives expert, and an id with no row,
        // such as 999, gives an empty optional.
        QCOMPARE(lerNivelExperiencia(test.db(), kUsuario), std::optional<NivelExperiencia>(NivelExperiencia::Experiente));
        QCOMPARE(lerNivelExperiencia(test.db(), 999), std::optional<NivelExperiencia>());
        ScriptedDialogs dialogs;
        // The operation context runs on the test database with its user set to kUsuario, so
        // gravarNivelExperiencia updates that row.
        ContextoOperacao usuario = contextoDeTeste(&test.db());
        usuario.usuario = kUsuario;
        // The false argument is stored as show flag 0. This call shows no dialog and leaves the
        // status at the value cleared in init, read back as a single space.
        QVERIFY(gravarNivelExperiencia(NivelExperiencia::Iniciante, false, usuario).ok());
        QVERIFY(dialogs.shown().isEmpty()); // the rule shows nothing
        QCOMPARE(currentStatusText(), QStringLiteral(" "));
        QCOMPARE(stored(test.db(), kUsuario).level, 1);
        QCOMPARE(stored(test.db(), kUsuario).show, 0);
    }
};

QTEST_MAIN(TestFrmExper)
#include "tst_frmexper.moc"
