// The tax-retention messages: the one row loaded, checked and saved.
#include "RegistersFixture.h"
#include "support/SchemaFixture.h"

#include "common/messages/StatusMessage.h"
#include "common/session/Session.h"
#include "common/sql/Statements.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedDialogs.h"
#include "registers/retentions/frmMsnRe.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace tarvelune;
using namespace tarvelune::cadastros;
using namespace tarvelune::test;

namespace {

// Tests the window that edits the tax-retention messages, a frmMsnRe whose four line edits are
// saved into MensagemRetencao. armazenadas reads the stored texts of every row in the fixed column
// order ISS, INSS, PIS, IRRF. preencher writes a list into the four fields in that same order, so
// what was typed and what was stored can be compared as lists. The tests cover loading and saving,
// Enter moving from field to field, the required-field check, creating the row when none exists, a
// read-only group, and a save that the database rejects, with ScriptedDialogs answering the
// confirmation.
QStringList armazenadas()
{
    Rows rows = bancoAtual().query(SqlStatement("SELECT * FROM MensagemRetencao"));
    QStringList textos;
    while (rows.next())
        for (const char* coluna : {"RetencaoIss", "RetencaoInss", "RetencaoPis", "RetencaoIrrf"})
            textos.append(rows.value(QString::fromLatin1(coluna)).toString());
    return textos;
}

// The list must hold at least four texts, because at() with fewer is out of range.
void preencher(frmMsnRe* janela, const QStringList& textos)
{
    janela->txtIss->setText(textos.at(0));
    janela->txtInss->setText(textos.at(1));
    janela->txtPis->setText(textos.at(2));
    janela->txtIrrf->setText(textos.at(3));
}

} // namespace

class TestFrmMsnRe : public QObject {
    Q_OBJECT

private slots:
    // Resets the session before every test, so the group set by the read-only test does not carry
    // into the others.
    void init() { prepararSessaoCadastros(); }

    void theStoredMessagesAreLoadedAndSaved()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        ScriptedDialogs dialogs;
        auto* janela = abrirJanelaComo<frmMsnRe>("frmMsnRe");
        QVERIFY(janela);
        QCOMPARE(janela->windowTitle(), QStringLiteral("Mensagens de Retenções dos Impostos"));
        QCOMPARE(janela->txtIss->text(), QStringLiteral("Retenção de ISS (Lei 10.233/2003)"));
        QCOMPARE(janela->txtIrrf->text(), QStringLiteral("Retenção de IRRF (Lei 9.891/1996)"));
        // The field holds at most 50 characters.
        QCOMPARE(janela->txtIss->maxLength(), 50);

        const QStringList novas{"ISS retido", "INSS retido", "PIS/COFINS/CSLL retidos", "IR retido"};
        // The first text has blanks around it; the comparison with novas below shows that it is
        // stored trimmed.
        preencher(janela, {"  ISS retido ", novas.at(1), novas.at(2), novas.at(3)});
        dialogs.queueAnswer(DialogAnswer::Yes);
        janela->btnGravar->click();
        QCOMPARE(dialogs.texts(), QStringList{"Confirma a gravação ?"});
        QCOMPARE(armazenadas(), novas);
        // trimmed() drops the blank that the status bar adds after its text.
        QCOMPARE(currentStatusText().trimmed(), QStringLiteral("Gravação efetuada com êxito."));
        fecharJanela(janela);

        // Opened again, it shows what was saved.
        janela = abrirJanelaComo<frmMsnRe>("frmMsnRe");
        QVERIFY(janela);
        QCOMPARE(janela->txtPis->text(), novas.at(2));
        fecharJanela(janela);
    }

    // Enter moves from message to message and saves from the last one.
    void enterMovesOnAndSavesFromTheLast()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        ScriptedDialogs dialogs;
        auto* janela = abrirJanelaComo<frmMsnRe>("frmMsnRe");
        QVERIFY(janela);
        // Starts in the first field. Each Return below moves the focus to the next field and asks
        // nothing.
        janela->txtIss->setFocus();
        for (QLineEdit* seguinte : {janela->txtInss, janela->txtPis, janela->txtIrrf}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(seguinte));
        }
        QVERIFY(dialogs.texts().isEmpty());
        dialogs.queueAnswer(DialogAnswer::No);
        // Return in the last field starts the save, so the confirmation appears; the No answer
        // writes nothing.
        QTest::keyClick(janela->txtIrrf, Qt::Key_Return);
        QCOMPARE(dialogs.texts(), QStringList{"Confirma a gravação ?"});
        fecharJanela(janela);
    }

    void everyMessageMustBeFilledIn()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        const QStringList antes = armazenadas();
        ScriptedDialogs dialogs;
        auto* janela = abrirJanelaComo<frmMsnRe>("frmMsnRe");
        QVERIFY(janela);
        // Blanks alone count as an empty field.
        janela->txtPis->setText("   ");
        janela->btnGravar->click();
        QCOMPARE(currentStatusText().trimmed(), QStringLiteral("O campo \"Pis, Cofins e CSSL\" precisa ser informado."));
        // The required-field check runs before the confirmation, so no box is shown.
        QVERIFY(dialogs.texts().isEmpty());
        QCOMPARE(armazenadas(), antes);
        fecharJanela(janela);
    }

    void withoutAStoredRowTheSaveCreatesIt()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        // With no stored row the window opens with empty fields, and the save has to insert a row
        // under unit 7.
        QVERIFY(executar("DELETE FROM MensagemRetencao"));
        ScriptedDialogs dialogs;
        auto* janela = abrirJanelaComo<frmMsnRe>("frmMsnRe");
        QVERIFY(janela);
        QCOMPARE(janela->txtIss->text(), QString());
        preencher(janela, {"a", "b", "c", "d"});
        dialogs.queueAnswer(DialogAnswer::Yes);
        janela->btnGravar->click();
        QCOMPARE(armazenadas(), QStringList({"a", "b", "c", "d"}));
        QCOMPARE(db.db().scalar("SELECT UnidadeOperacionalID FROM MensagemRetencao").toInt(), 7);
        fecharJanela(janela);
    }

    void aReadOnlyGroupWritesNothing()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        prepararSessaoCadastros(2, 2);
        QVERIFY(permitirJanela(2, "frmMsnRe", false));
        const QStringList antes = armazenadas();
        ScriptedDialogs dialogs;
        auto* janela = abrirJanelaComo<frmMsnRe>("frmMsnRe");
        QVERIFY(janela);
        preencher(janela, {"a", "b", "c", "d"});
        dialogs.queueAnswer(DialogAnswer::Yes);
        janela->btnGravar->click();
        // Here the confirmation is asked first and the permission refusal comes only after the
        // Yes; nothing is stored.
        QCOMPARE(dialogs.texts(), QStringList({"Confirma a gravação ?",
                                               "Gravação de Registros não permitida para este Grupo de Usuários"}));
        QCOMPARE(armazenadas(), antes);
        fecharJanela(janela);
    }

    // A save the database fails is told once, in the error box, and never
    // reported done in the status bar.
    void aFailedSaveIsToldOnceAndNotAsDone()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        // The error box is expected to take its title from this session value.
        sessao().nomeEmpresa = QStringLiteral("Empresa de Teste Ltda");
        ScriptedDialogs dialogs;
        auto* janela = abrirJanelaComo<frmMsnRe>("frmMsnRe");
        QVERIFY(janela);
        // Drops the table after the window has loaded, so the save itself fails in the database.
        QVERIFY(executar("DROP TABLE MensagemRetencao"));
        preencher(janela, {"a", "b", "c", "d"});
        dialogs.queueAnswer(DialogAnswer::Yes);
        janela->btnGravar->click();
        // Exactly two boxes: the confirmation, then one error box carrying the database error.
        QCOMPARE(dialogs.shown().size(), 2);
        QCOMPARE(dialogs.texts().first(), QStringLiteral("Confirma a gravação ?"));
        const ScriptedDialogs::Shown erro = dialogs.shown().at(1);
        QVERIFY2(erro.text.startsWith(QStringLiteral("Informe o seguinte erro para a Zelvarin: ")), qPrintable(erro.text));
        QCOMPARE(erro.icon, DialogIcon::Error);
        QCOMPARE(erro.title, QStringLiteral("Empresa de Teste Ltda"));
        // The error box is shown together with a single beep.
        QCOMPARE(dialogs.beeps(), 1);
        // The status bar never reports success after a failed save.
        QVERIFY(!currentStatusText().contains(QStringLiteral("êxito")));
        fecharJanela(janela);
    }
};

QTEST_MAIN(TestFrmMsnRe)
#include "tst_frmmsnre.moc"
