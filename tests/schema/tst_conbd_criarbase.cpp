// The configuration window's "Criar Nova Base de Dados": folder, company and
// administrator, then the new file written as the configuration and the
// program started again to use it.
#include "admin/company/ReinicioPrograma.h"
#include "common/security/PasswordHash.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedDialogs.h"
#include "shell/config/ConfigFile.h"
#include "shell/config/frmConBD.h"
#include "shell/config/frmNovaBase.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace tarvelune;

// Drives the configuration window's create-database flow with queued folder choices and form
// actions. The program restart is replaced by a counter, so a test sees whether a restart was
// requested without the process restarting.
class tst_ConBDCriarBase : public QObject {
    Q_OBJECT

    int m_reinicios = 0;

private slots:
    void initTestCase()
    {
        // The hook is installed once for the whole run and cleared in cleanupTestCase, so nothing
        // calls into the test object after the run ends.
        admin::definirReinicio([this] { ++m_reinicios; });
    }
    void cleanupTestCase() { admin::definirReinicio({}); }
    void init() { m_reinicios = 0; }
    void createsAndSelectsTheNewDatabase();
    void cancelledChoicesCreateNothing();
    void mismatchedConfirmationKeepsTheDialogOpen();
    void refusesAFolderWithADatabase();
    void cancellingLeavesNoEmptyFolderBehind_data();
    void cancellingLeavesNoEmptyFolderBehind();
};

namespace {

// Fills the new-database dialog when it opens and presses one of its buttons.
void whenDialogOpens(const std::function<void(frmNovaBase*)>& action)
{
    // singleShot(0) runs the action when the event loop next turns, which is inside the modal
    // dialog, because the click that opens it does not return until it closes. It must therefore
    // be queued before that click. A QVERIFY failure here returns only from the lambda: the
    // failure is logged and the action is skipped.
    QTimer::singleShot(0, [action] {
        auto* dialog = qobject_cast<frmNovaBase*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        action(dialog);
    });
}

// Fills the four form fields by object name. The dialog compares the password with the
// confirmation when Create is pressed.
void type(frmNovaBase* dialog, const QString& empresa, const QString& usuario, const QString& senha,
          const QString& confirmacao)
{
    dialog->findChild<QLineEdit*>("txtEmpresa")->setText(empresa);
    dialog->findChild<QLineEdit*>("txtUsuario")->setText(usuario);
    dialog->findChild<QLineEdit*>("txtSenha")->setText(senha);
    dialog->findChild<QLineEdit*>("txtConfirmacao")->setText(confirmacao);
}

} // namespace

void tst_ConBDCriarBase::createsAndSelectsTheNewDatabase()
{
    QTemporaryDir temp;
    ScriptedDialogs dialogs;
    frmConBD window;
    // Points the configuration at the temporary folder, so the test writes no configuration
    // anywhere else.
    window.setConfigPath(temp.filePath("Zelvarin.ocx"));
    const QString folder = temp.filePath("base nova");
    // Answers the folder chooser with a folder that does not exist yet.
    dialogs.queueFileName(folder);

    whenDialogOpens([](frmNovaBase* dialog) {
        type(dialog, "Loja do Bairro", "dono", "abc123!", "abc123!");
        dialog->findChild<QPushButton*>("btnCriar")->click();
    });
    window.findChild<QPushButton*>("btnCriarBase")->click();

    // The database gets a fixed file name inside the chosen folder, and the window shows that path
    // as the next database.
    const QString file = QDir(folder).filePath("Tarvelune.db");
    QCOMPARE(window.findChild<QLabel*>("panDataFutura")->text(), file);
    QVERIFY(dialogs.last());
    QCOMPARE(dialogs.last()->text, QStringLiteral("Base de dados criada com êxito. O Zelvarin Zedizer uv Izoz Iridoz "
                                                  "será iniciado novamente para utilizá-la."));
    QCOMPARE(dialogs.last()->title, QStringLiteral("Configuração de Base de Dados"));
    QCOMPARE(window.result(), int(QDialog::Accepted));
    QCOMPARE(m_reinicios, 1);
    {
        Database database;
        ConnectionParameters parameters;
        parameters.dialect = Dialect::Sqlite;
        parameters.sqliteFile = file;
        QVERIFY(database.open(parameters));
        // Opens the new file directly: the company row the test expects at PessoaID 7, schema
        // version 68, and a stored password that verifies against the typed one.
        QCOMPARE(database.scalar("SELECT Nome FROM Pessoa WHERE PessoaID = 7").toString(), QStringLiteral("Loja do Bairro"));
        QCOMPARE(database.scalar("SELECT Versao FROM Configuracao").toInt(), 68);
        QVERIFY(verifyPassword("abc123!", database.scalar("SELECT SenhaSistema FROM PessoaUsuario").toString()));
    }
    // The configuration goes where the program looks for it, not into the new folder.
    QVERIFY(!QFile::exists(QDir(folder).filePath("Zelvarin.ocx")));
    ConfigValues config;
    QCOMPARE(readConfigFile(temp.filePath("Zelvarin.ocx"), config), ConfigReadResult::Read);
    // The configuration stores the folder as an absolute path, with SQLite access.
    QCOMPARE(config.caminhoRede, QDir(folder).absolutePath());
    QCOMPARE(config.tipoAcesso, QStringLiteral("SQLITE"));
}

// An empty chooser answer makes the slot return without any message. A cancelled form leaves no
// database file, no next path and no message.
void tst_ConBDCriarBase::cancelledChoicesCreateNothing()
{
    QTemporaryDir temp;
    ScriptedDialogs dialogs;
    frmConBD window;
    window.setConfigPath(temp.filePath("Zelvarin.ocx"));

    // No folder chosen.
    dialogs.queueFileName(QString());
    window.btnCriarBase_Click();
    QVERIFY(dialogs.shown().isEmpty());

    // Folder chosen, dialog cancelled.
    dialogs.queueFileName(temp.path());
    whenDialogOpens([](frmNovaBase* dialog) {
        type(dialog, "Loja", "dono", "x", "x");
        dialog->findChild<QPushButton*>("btnCancelar")->click();
    });
    window.btnCriarBase_Click();
    QVERIFY(!QFile::exists(temp.filePath("Tarvelune.db")));
    QVERIFY(window.panDataFutura->text().isEmpty());
    QVERIFY(dialogs.shown().isEmpty());
}

void tst_ConBDCriarBase::mismatchedConfirmationKeepsTheDialogOpen()
{
    QTemporaryDir temp;
    ScriptedDialogs dialogs;
    frmConBD window;
    dialogs.queueFileName(temp.path());
    // dialogs is captured by reference so the action can read each message while the form is still
    // open. A mismatched confirmation and then an empty login each leave the form open, and only
    // Cancel closes it.
    whenDialogOpens([&dialogs](frmNovaBase* dialog) {
        type(dialog, "Loja", "dono", "senha1", "senha2");
        dialog->btnCriar->click();
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialogs.last()->text, QStringLiteral("A confirmação não confere com a senha."));
        type(dialog, "Loja", "", "senha1", "senha1");
        dialog->btnCriar->click();
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialogs.last()->text, QStringLiteral("Informe o login do administrador."));
        dialog->btnCancelar->click();
    });
    window.btnCriarBase_Click();
    QVERIFY(!QFile::exists(temp.filePath("Tarvelune.db")));
}

// A file already carrying the database's name but holding other content is refused before the form
// opens, and its bytes are afterwards checked to be unchanged.
void tst_ConBDCriarBase::refusesAFolderWithADatabase()
{
    QTemporaryDir temp;
    {
        QFile existing(temp.filePath("Tarvelune.db"));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("dados de outra empresa");
    }
    ScriptedDialogs dialogs;
    frmConBD window;
    dialogs.queueFileName(temp.path());
    window.btnCriarBase_Click(); // no dialog opens: the folder is refused first
    QVERIFY(dialogs.last());
    QVERIFY2(dialogs.last()->text.contains("não é uma base de dados"), qPrintable(dialogs.last()->text));
    QVERIFY(window.panDataFutura->text().isEmpty());
    QFile existing(temp.filePath("Tarvelune.db"));
    QVERIFY(existing.open(QIODevice::ReadOnly));
    QCOMPARE(existing.readAll(), QByteArray("dados de outra empresa"));
}

// The proposed folder made for the choosers stays only when something was put
// there. A folder that was there before is left alone.
void tst_ConBDCriarBase::cancellingLeavesNoEmptyFolderBehind_data()
{
    QTest::addColumn<QString>("escolhida"); // "" chooser cancelled; a folder under the temporary one
    QTest::addColumn<bool>("existiaAntes");
    QTest::newRow("chooser cancelled") << "" << false;
    QTest::newRow("proposed folder, form cancelled") << "dados/tarvelune" << false;
    QTest::newRow("a folder that was there, form cancelled") << "antiga" << true;
}

void tst_ConBDCriarBase::cancellingLeavesNoEmptyFolderBehind()
{
    QFETCH(QString, escolhida);
    QFETCH(bool, existiaAntes);
    QTemporaryDir temp;
    // For the "existed before" row the folder is made first, so the test can check that it
    // survives.
    if (existiaAntes)
        QVERIFY(QDir(temp.path()).mkpath(escolhida));
    const QString caminho = escolhida.isEmpty() ? QString() : temp.filePath(escolhida);
    ScriptedDialogs dialogs;
    dialogs.queueFileName(caminho);
    frmConBD window;
    window.setConfigPath(temp.filePath("Zelvarin.ocx"));
    window.setPastaProposta(temp.filePath("dados/tarvelune"));
    // The form opens only when a folder was chosen. Queueing the action in the other case would
    // leave it firing with no modal dialog open.
    if (!caminho.isEmpty()) {
        whenDialogOpens([](frmNovaBase* dialog) {
            type(dialog, "Loja", "dono", "abc123!", "abc123!");
            dialog->btnCancelar->click();
        });
    }
    window.btnCriarBase_Click();
    // Only top-level entries are listed, so a leftover dados/tarvelune would show up as "dados".
    // The temporary folder must hold exactly what it held before: nothing, or the old folder.
    QCOMPARE(QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             existiaAntes ? QStringList{escolhida} : QStringList());
    QVERIFY(window.panDataFutura->text().isEmpty());
    QCOMPARE(m_reinicios, 0);

    // The file chooser cancelled: the same.
    dialogs.queueFileName(QString());
    // The file chooser is cancelled in the same window state and must leave the folder as it was.
    window.btnSelecionarArquivo_Click();
    QCOMPARE(QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             existiaAntes ? QStringList{escolhida} : QStringList());
}

QTEST_MAIN(tst_ConBDCriarBase)
#include "tst_conbd_criarbase.moc"
