// The version gate, the upgrade window's boxes and ending, the copies before
// each step and what a failing step leaves behind.
#include "support/TestDatabase.h"
#include "tst_upgrade_support.h"

#include "common/session/Session.h"
#include "platform/db/SqliteCopy.h"
#include "platform/ui/ScriptedDialogs.h"
#include "schema/upgrade/BackupCopy.h"
#include "schema/upgrade/UpgradeEngine.h"
#include "schema/upgrade/VersionGate.h"
#include "schema/upgrade/frmatual.h"

#include <QDir>
#include <QLabel>
#include <QtTest>

#include <sqlite3.h>

using namespace tarvelune;
using namespace tarvelune::test;

namespace {

// The system title set into the session before every test. Every expected box and refusal text
// below embeds it, so changing it changes those expected strings.
const QString kTitulo = QStringLiteral("Zedizer uv Izoz Iridoz");

// Overwrites Versao in every Configuracao row through a bound parameter. The schema is left as it
// is, so a database can be built at one version and made to claim another.
void setVersion(Database& db, int versao)
{
    const DbResult result = db.exec(SqlStatement(QStringLiteral("UPDATE Configuracao SET Versao = ?"), {versao}));
    // A failed QVERIFY2 marks the test failed and returns from this helper only. The calling test
    // goes on running.
    QVERIFY2(result.ok, qPrintable(result.description));
}

int storedVersion(Database& db)
{
    // Reads the first Versao through scalar and converts it with toInt. A NULL or non-numeric
    // value comes back as 0.
    return db.scalar(QStringLiteral("SELECT Versao FROM Configuracao")).toInt();
}

// The upgrade copies in the database's folder, by name.
QStringList copies(const TestDatabase& test)
{
    // Matches only files, by the "Cópia de " prefix, sorted by name. Copies 1060, 1061 and 1062
    // all have the same digit count, so name order is also version order.
    return QDir(test.folder()).entryList({QStringLiteral("Cópia de *")}, QDir::Files, QDir::Name);
}

// Fails operation `ordem` of step `versao` (1 = what the model adds, then the
// step's own statements, its removals and the write of its version).
UpgradeFaultHook failAt(int versao, int ordem)
{
    // Returns true to let an operation run and false for exactly the one (step, operation) pair
    // given. For example, failAt(68, 2) lets step 68's model additions run and fails its first own
    // statement.
    return [versao, ordem](int v, int o, const QString&) { return !(v == versao && o == ordem); };
}

} // namespace

// Covers the version gate, the upgrade window's boxes and outcome, the copies made before each
// step, and what a failing or refused run leaves in the database. Each slot builds its own test
// database.
class TestUpgrade : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test function. It resets the shared session so values from one test do not
    // leak into the next.
    void init()
    {
        resetSessao();
        // The title is set after the reset, since the reset would otherwise clear it.
        sessao().tituloSistema = kTitulo;
    }

    // The version is shown as "1." followed by three zero-padded digits: 9 becomes 1.009 and 100
    // becomes 1.100.
    void versionText_data()
    {
        QTest::addColumn<int>("versao");
        QTest::addColumn<QString>("texto");
        QTest::newRow("68") << 68 << "1.068";
        QTest::newRow("9") << 9 << "1.009";
        QTest::newRow("100") << 100 << "1.100";
    }
    void versionText()
    {
        QFETCH(int, versao);
        QFETCH(QString, texto);
        QCOMPARE(textoVersao(versao), texto);
    }

    // The incompatibility message is built from the title passed in, so the same title appears in
    // the expected text.
    void refusalText()
    {
        QCOMPARE(mensagemVersaoIncompativel(kTitulo),
                 QStringLiteral("Versão incompatível do Zelvarin Zedizer uv Izoz Iridoz. Entre em contato com a Zelvarin."));
        QCOMPARE(tituloErroVersao(), QStringLiteral("Erro de Versão"));
    }

    // The copy goes in the same folder and keeps the extension. Its number is 1 followed by the
    // version before the step, padded to two digits: 67 gives 1067 and 1 gives 101. A file without
    // an extension gets no suffix.
    void copyName_data()
    {
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<int>("versao");
        QTest::addColumn<QString>("copia");
        QTest::newRow("before step 68") << "/dados/Tarvelune.db" << 67 << "/dados/Cópia de Tarvelune 1067.db";
        QTest::newRow("before step 2") << "/dados/TarveluneNFe.db" << 1 << "/dados/Cópia de TarveluneNFe 101.db";
        QTest::newRow("no extension") << "/dados/Quorvane" << 40 << "/dados/Cópia de Quorvane 1040";
    }
    void copyName()
    {
        QFETCH(QString, arquivo);
        QFETCH(int, versao);
        QFETCH(QString, copia);
        QCOMPARE(nomeCopiaAtualizacao(arquivo, versao), copia);
    }

    // The rows assume the program version is 68. Equal means go on, lower means upgrade however
    // far back, and higher means refuse.
    void gate_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("result");
        QTest::newRow("same version goes on") << 68 << int(VersaoCompativel);
        QTest::newRow("older upgrades") << 67 << int(VersaoAtualizar);
        QTest::newRow("much older upgrades") << 12 << int(VersaoAtualizar);
        QTest::newRow("newer is refused") << 69 << int(VersaoIncompativel);
    }
    void gate()
    {
        QFETCH(int, stored);
        QFETCH(int, result);
        TARVELUNE_OPEN_TEST_DATABASE(test);
        QString error;
        // The schema is built at 68 and only the stored number is changed afterwards. The gate is
        // therefore judged on the number alone.
        QVERIFY2(createDatabaseAt(test, 68, error), qPrintable(error));
        setVersion(test.db(), stored);
        const VerificacaoVersao verificacao = gfVerificarVersao(test.db());
        QCOMPARE(verificacao.resultado, result);
        QCOMPARE(verificacao.versaoBase, stored);
        // An integer version is both read (lida) and readable (legivel).
        QVERIFY(verificacao.lida);
        QVERIFY(verificacao.legivel);
    }

    // Only a version number is compared: a text that holds none is no older
    // database, and a number past the program's is newer, not 0.
    void gateTellsAVersionNumberFromAnythingElse_data()
    {
        QTest::addColumn<QString>("guardado");
        QTest::addColumn<bool>("legivel");
        QTest::addColumn<int>("result");
        QTest::newRow("the program's") << "68" << true << int(VersaoCompativel);
        QTest::newRow("older, stored as a real") << "67.0" << true << int(VersaoAtualizar);
        // This value does not fit in 32 bits. It must still count as newer rather than wrap or
        // fall to 0.
        QTest::newRow("past any version") << "99999999999" << true << int(VersaoIncompativel);
        // Unreadable rows carry 0 as the result only to fill the column. For them, the message is
        // checked instead of the result.
        QTest::newRow("letters") << "abc" << false << 0;
        QTest::newRow("digits and letters") << "68abc" << false << 0;
        QTest::newRow("negative") << "-5" << false << 0;
        QTest::newRow("blank") << " " << false << 0;
    }
    void gateTellsAVersionNumberFromAnythingElse()
    {
        QFETCH(QString, guardado);
        QFETCH(bool, legivel);
        QFETCH(int, result);
        if (testEngine() != TestEngine::Sqlite)
            QSKIP("only SQLite keeps a text or a 64-bit number in an integer column");
        TARVELUNE_OPEN_TEST_DATABASE(test);
        QString error;
        QVERIFY2(createDatabaseAt(test, 68, error), qPrintable(error));
        // The value is bound as a QString, so the column receives the raw text the row describes.
        QVERIFY(test.db().exec(SqlStatement("UPDATE Configuracao SET Versao = ?", {guardado})).ok);
        const VerificacaoVersao verificacao = gfVerificarVersao(test.db());
        QVERIFY(verificacao.lida);
        QCOMPARE(verificacao.legivel, legivel);
        // Only a readable version has a gate result worth comparing.
        if (legivel)
            QCOMPARE(verificacao.resultado, result);
        else
            QVERIFY(mensagemVersaoIlegivel(verificacao.textoGuardado).contains(guardado));
    }

    // From 67: the first box, one copy named like Cópia de Tarvelune 1067.db
    // holding the database as it was, step 68, Versao 68, NovaVersao for every
    // user and the closing box.
    void upgradeFrom67()
    {
        TARVELUNE_OPEN_TEST_DATABASE(test);
        QString error;
        QVERIFY2(createDatabaseAt(test, 67, error), qPrintable(error));
        QVERIFY(!columnExists(test.db(), "Transacao", "Unificadora"));
        ScriptedDialogs dialogs;
        // This answer is consumed by the first box, the confirmation. The success box needs none.
        dialogs.queueAnswer(DialogAnswer::Ok);

        frmatual window(test.db());
        QCOMPARE(window.windowTitle(), QStringLiteral("Atualização do Sistema"));
        QStringList progress;
        // Used here only as a probe. At operation 1 of each step, the hook records the progress
        // label and whether the window is visible, then always returns true so nothing fails.
        window.setFaultHook([&](int, int ordem, const QString&) {
            if (ordem == 1)
                progress << window.lblProgresso->text() + (window.isVisible() ? " (visible)" : "");
            return true;
        });
        QCOMPARE(window.atualizar(), frmatual::Resultado::Concluida);

        const QList<ScriptedDialogs::Shown> shown = dialogs.shown();
        // Exactly two boxes appear, the confirmation and the success message. An extra box would
        // fail this check.
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[0].title, QStringLiteral("Atualização de Base de Dados"));
        QCOMPARE(shown[0].icon, DialogIcon::Information);
        QCOMPARE(shown[0].buttons, DialogButtons::OkCancel);
        // Lines are separated by \r, and both versions use the textoVersao format.
        QCOMPARE(shown[0].text,
                 QStringLiteral("Este computador possui a versão \"1.067\" do Zelvarin Zedizer uv Izoz Iridoz,\r"
                                "você esta atualizando o sistema para a versão \"1.068\".\r"
                                "\r"
                                "É necessário que nenhum usuário esteja utilizando o sistema para que esta\r"
                                "atualização seja bem sucedida.\r"
                                "\r"
                                "Caso você tenha qualquer dúvida, entre em contato com nosso suporte técnico.\r"));
        QCOMPARE(shown[1].title, QStringLiteral("Atualização do Sistema"));
        QCOMPARE(shown[1].icon, DialogIcon::Information);
        QCOMPARE(shown[1].text, QStringLiteral("O Zelvarin Zedizer uv Izoz Iridoz foi atualizado com sucesso para a "
                                               "versão \"1.068\".\rPor favor, clique em OK e reinicie o Sistema."));
        // From 67, only step 68 runs, so exactly one entry is expected. It reads the step number
        // out of the target version, and the window must already be shown when it is recorded.
        QCOMPARE(progress, QStringList{"Atualizando a base de dados para a versão 1.068 (68 de 68)... (visible)"});

        QCOMPARE(storedVersion(test.db()), 68);
        QVERIFY(columnExists(test.db(), "Transacao", "Unificadora"));
        QCOMPARE(count(test.db(), "SELECT COUNT(*) FROM Tela WHERE TelaID IN (118, 119, 120)"), 3);
        // Every user gets NovaVersao = 1. This holds however many users the fixture has.
        QCOMPARE(count(test.db(), "SELECT COUNT(*) FROM PessoaUsuario WHERE NovaVersao = 1"),
                 count(test.db(), "SELECT COUNT(*) FROM PessoaUsuario"));

        // Only the SQLite engine is a file that can be copied. Other engines must leave no copy
        // behind.
        if (test.engine() != TestEngine::Sqlite) {
            QVERIFY(copies(test).isEmpty());
            return;
        }
        QCOMPARE(copies(test), QStringList{"Cópia de Tarvelune 1067.db"});
        // The copy is the database as it stood before the step.
        ConnectionParameters parameters = test.parameters();
        // The copy is opened with the same parameters, changing only the file path.
        parameters.sqliteFile = QDir(test.folder()).filePath("Cópia de Tarvelune 1067.db");
        Database copy;
        QVERIFY2(copy.open(parameters), qPrintable(copy.openError()));
        // The copy still says 67 and lacks the column step 68 adds, so it was taken before the
        // step ran.
        QCOMPARE(storedVersion(copy), 67);
        QVERIFY(!columnExists(copy, "Transacao", "Unificadora"));
    }

    void cancelChangesNothing()
    {
        TARVELUNE_OPEN_TEST_DATABASE(test);
        QString error;
        QVERIFY2(createDatabaseAt(test, 67, error), qPrintable(error));
        ScriptedDialogs dialogs;
        dialogs.queueAnswer(DialogAnswer::Cancel);
        frmatual window(test.db());
        // Cancel at the confirmation stops before anything is written. Only that box is shown, the
        // version and columns stay at 67, and no copy is made.
        QCOMPARE(window.atualizar(), frmatual::Resultado::Cancelada);
        QCOMPARE(dialogs.shown().size(), 1);
        QCOMPARE(storedVersion(test.db()), 67);
        QVERIFY(!columnExists(test.db(), "Transacao", "Unificadora"));
        QVERIFY(copies(test).isEmpty());
    }

    // Another workstation holds the database past the wait: the step is
    // rolled back and the box says the database is in use by another user.
    void aStepThatMeetsALockBlamesTheOtherUser()
    {
        TARVELUNE_OPEN_TEST_DATABASE(test);
        QString error;
        QVERIFY2(createDatabaseAt(test, 67, error), qPrintable(error));
        // A second connection holds an open transaction for the whole upgrade attempt.
        std::unique_ptr<Database> outra = test.openAnother();
        QVERIFY(outra && outra->begin());
        if (test.engine() == TestEngine::Sqlite) {
            // The upgrading connection waits at most 200 ms for a busy database before its
            // statement fails, instead of blocking.
            sqlite3_busy_timeout(sqliteHandle(test.db().handle()), 200);
        } else {
            // Reads go on; the step's writes wait.
            QVERIFY(outra->exec("LOCK TABLE Configuracao IN EXCLUSIVE MODE").ok);
            // The upgrading connection gives up on a held lock after 200 ms, so the test does not
            // hang.
            QVERIFY(test.db().exec("SET lock_timeout = '200ms'").ok);
        }
        ScriptedDialogs dialogs;
        dialogs.queueAnswer(DialogAnswer::Ok);
        frmatual window(test.db());
        const frmatual::Resultado resultado = window.atualizar();
        // The result is captured first, then the other transaction ends, so the assertions run on
        // a free database.
        outra->rollback();
        QCOMPARE(resultado, frmatual::Resultado::Falhou);
        // A lock failure gets the in-use wording, unlike the generic failure text in the next
        // test.
        QCOMPARE(dialogs.last()->text, QStringLiteral("Atenção:\rA Atualização não pode ser efetuada neste momento.\r"
                                                      "A Base de Dados está sendo utilizada por outro usuário.\r"
                                                      "Por favor, retire todos os usuários do Zelvarin Zedizer uv "
                                                      "Izoz Iridoz e efetue a Atualização novamente."));
        // The locked step was rolled back, so the version is still 67.
        QCOMPARE(storedVersion(test.db()), 67);
    }

    // A failure in the middle of step 68 leaves Versao, the step's tables and
    // columns as they were, shows the failure box and keeps the copy.
    void failureInStepRollsItBack()
    {
        TARVELUNE_OPEN_TEST_DATABASE(test);
        QString error;
        QVERIFY2(createDatabaseAt(test, 67, error), qPrintable(error));
        ScriptedDialogs dialogs;
        dialogs.queueAnswer(DialogAnswer::Ok);
        frmatual window(test.db());
        // Operation 1, the model additions, succeeds and operation 2 fails. The rollback must
        // therefore also undo the columns and rows that operation 1 added.
        window.setFaultHook(failAt(68, 2));
        QCOMPARE(window.atualizar(), frmatual::Resultado::Falhou);

        const auto last = dialogs.last();
        QVERIFY(last.has_value());
        // Two boxes appear: the confirmation and the error. No success box follows.
        QCOMPARE(dialogs.shown().size(), 2);
        QCOMPARE(last->title, QStringLiteral("Atualização do Sistema"));
        QCOMPARE(last->icon, DialogIcon::Error);
        // The cause is told as it is: no other user held the database.
        QCOMPARE(last->text, QStringLiteral("Atenção:\rA Atualização não pode ser efetuada neste momento.\r"
                                            "A etapa 1.068 não pôde ser gravada.\r"
                                            "A base de dados recusou a operação por um motivo não identificado.\r"
                                            "A base de dados está na versão \"1.067\", com as etapas anteriores "
                                            "completas. Por favor, entre em contato com nosso suporte técnico."));
        // The outcome names the step that failed, not the last one that succeeded.
        QCOMPARE(window.outcome().passoComFalha, 68);
        QCOMPARE(storedVersion(test.db()), 67);
        QVERIFY(!columnExists(test.db(), "Transacao", "Unificadora"));
        QVERIFY(!columnExists(test.db(), "Configuracao", "GerarCodigoProduto"));
        QCOMPARE(count(test.db(), "SELECT COUNT(*) FROM Tela WHERE TelaID >= 118"), 0);
        // No user was marked either, so the whole step, including its final user update, was
        // undone.
        QCOMPARE(count(test.db(), "SELECT COUNT(*) FROM PessoaUsuario WHERE NovaVersao = 1"), 0);
        if (test.engine() == TestEngine::Sqlite)
            QCOMPARE(copies(test), QStringList{"Cópia de Tarvelune 1067.db"});
    }

    // Over several steps: the steps before the failing one stay applied and
    // recorded, the failing one is undone, and the next run resumes there.
    void failureResumesAtTheFailedStep()
    {
        TARVELUNE_OPEN_TEST_DATABASE(test);
        QString error;
        QVERIFY2(createDatabaseAt(test, 60, error), qPrintable(error));
        // A settled entry, so step 61 has data to move.
        QVERIFY2(insertAt(test.db(), 60, "Lancamento",
                          {{"LancamentoID", 1}, {"SituacaoID", 6}, {"SensoLancamentoID", 1}, {"PessoaID", 7},
                           {"ValorOriginal", 50.0}, {"Acrescimo", 2.0}, {"UnidadeOperacionalID", 7},
                           {"CentroCustoID", 1}},
                          error),
                 qPrintable(error));

        // The engine is driven directly, with no window and no dialogs.
        UpgradeEngine engine(test.db());
        engine.setFaultHook(failAt(63, 2));
        const UpgradeOutcome failed = engine.run(60, 68);
        QCOMPARE(failed.status, UpgradeOutcome::Status::FalhaPasso);
        QCOMPARE(failed.passoComFalha, 63);
        // Steps 61 and 62 stay committed even though 63 failed. The reported final version and the
        // stored one both stop at 62.
        QCOMPARE(failed.versaoFinal, 62);
        QCOMPARE(storedVersion(test.db()), 62);
        QVERIFY(tableExists(test.db(), "LancamentoBaixas"));
        QVERIFY(tableExists(test.db(), "CarteiraCobranca"));
        QVERIFY(!tableExists(test.db(), "MensagemBoleto"));
        QVERIFY(!columnExists(test.db(), "Lancamento", "NossoNumero"));
        // This count is recorded so the check after the resume can show step 61 did not run again.
        QCOMPARE(count(test.db(), "SELECT COUNT(*) FROM LancamentoBaixas"), 2);
        if (test.engine() == TestEngine::Sqlite)
            QCOMPARE(copies(test), QStringList({"Cópia de Tarvelune 1060.db", "Cópia de Tarvelune 1061.db",
                                                "Cópia de Tarvelune 1062.db"}));

        UpgradeEngine again(test.db());
        // Resuming from the gate's stored version, 62, makes the run start at step 63.
        const UpgradeOutcome resumed = again.run(gfVerificarVersao(test.db()).versaoBase, 68);
        QCOMPARE(resumed.status, UpgradeOutcome::Status::Concluida);
        QCOMPARE(storedVersion(test.db()), 68);
        QVERIFY(tableExists(test.db(), "MensagemBoleto"));
        // Step 61 did not run twice.
        QCOMPARE(count(test.db(), "SELECT COUNT(*) FROM LancamentoBaixas"), 2);
        QCOMPARE(count(test.db(), "SELECT COUNT(*) FROM Lancamento WHERE LancamentoContrapartida = 1"), 1);
        if (test.engine() == TestEngine::Sqlite)
            QCOMPARE(copies(test).size(), 8); // 1060 to 1067
    }

    // A copy left by an earlier run is replaced by a complete one.
    void existingCopyIsOverwritten()
    {
        TARVELUNE_OPEN_TEST_DATABASE(test);
        if (test.engine() != TestEngine::Sqlite)
            QSKIP("only the file database is copied");
        QString error;
        QVERIFY2(createDatabaseAt(test, 67, error), qPrintable(error));
        const QString name = QDir(test.folder()).filePath("Cópia de Tarvelune 1067.db");
        // Puts a non-database file where the copy for step 68 will be written.
        QFile old(name);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("not a database");
        old.close();

        UpgradeEngine engine(test.db());
        // The run succeeds despite the existing file. The reopen below proves the file was
        // replaced with a real copy at 67.
        QCOMPARE(engine.run(67, 68).status, UpgradeOutcome::Status::Concluida);
        QCOMPARE(copies(test), QStringList{"Cópia de Tarvelune 1067.db"});
        ConnectionParameters parameters = test.parameters();
        parameters.sqliteFile = name;
        Database copy;
        QVERIFY2(copy.open(parameters), qPrintable(copy.openError()));
        QCOMPARE(storedVersion(copy), 67);
    }

    // Steps before 41 come with the import of old databases: refused, unchanged.
    void olderThan40IsRefused()
    {
        TARVELUNE_OPEN_TEST_DATABASE(test);
        QString error;
        QVERIFY2(createDatabaseAt(test, 40, error), qPrintable(error));
        // The tables stay at 40 while the number says 39, below the oldest version that can be
        // upgraded.
        setVersion(test.db(), 39);
        ScriptedDialogs dialogs;
        // No answer is queued, because the refusal box is shown without any confirmation before
        // it.
        frmatual window(test.db());
        QCOMPARE(window.atualizar(), frmatual::Resultado::NaoSuportada);
        QCOMPARE(dialogs.shown().size(), 1);
        QCOMPARE(dialogs.shown()[0].icon, DialogIcon::Error);
        QVERIFY(dialogs.shown()[0].text.contains(QStringLiteral("\"1.039\"")));
        // The box names both the stored version and the oldest supported one.
        QVERIFY(dialogs.shown()[0].text.contains(QStringLiteral("\"1.040\"")));
        QCOMPARE(storedVersion(test.db()), 39);
        // No step ran and no copy was made.
        QVERIFY(!tableExists(test.db(), "CentroCusto"));
        QVERIFY(copies(test).isEmpty());
        // The engine refuses the same start version on its own, without the window.
        QCOMPARE(UpgradeEngine(test.db()).run(39, 68).status, UpgradeOutcome::Status::NaoSuportada);
    }
};

// QTEST_MAIN supplies main. The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestUpgrade)
#include "tst_upgrade.moc"
