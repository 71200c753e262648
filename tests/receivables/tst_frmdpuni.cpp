// "Emissão de Duplicatas Unificada / Avulsas": the party's open duplicatas and
// their total, the unified duplicata written only after the print is
// confirmed, "No" writing nothing, the avulsa one and the empty choice.
#include "receivables/DuplicatasFixture.h"
#include "support/SchemaFixture.h"

#include "common/messages/StatusMessage.h"
#include "common/ui/AvisoGravacoes.h"
#include "common/ui/FieldValues.h"
#include "common/ui/MaskedFields.h"
#include "common/ui/NomesJanelas.h"
#include "common/ui/WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/printing/RecordingPrinter.h"
#include "platform/printing/report/RecordingReportViewer.h"
#include "platform/ui/ScriptedDialogs.h"
#include "receivables/RegistrarRecebiveis.h"
#include "receivables/duplicatas/frmDPUni.h"
#include "registers/pattern/ListaPesquisa.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QtTest>

using namespace tarvelune;
using namespace tarvelune::duplicatas;
using namespace tarvelune::test;

namespace {

// Runs the query on the current database and returns the first column of the first row, or an
// invalid QVariant when no row comes back. An invalid value reads as 0 through toInt() and as an
// empty string through toString(), and isNull() on it is true.
QVariant valor(const QString& consulta)
{
    Rows r = Database::current()->query(SqlStatement(consulta));
    return r.next() ? r.value(0) : QVariant();
}

// Sets fixed emission and due dates. The window opens with both date masks blank ("__/__/____"),
// and a "No" after a print clears the window, so each print attempt in the test fills them again
// first.
void preencherDatas(frmDPUni* j)
{
    j->txtDataEmissao->definirData(QDate(2024, 3, 10));
    j->txtDataVencimento->definirData(QDate(2024, 6, 30));
}

} // namespace

class TestFrmDPUni : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs this before every test function. It prepares the registers session and registers
    // the receivables windows so that abrirJanelaComo can open frmDPUni by its name.
    void init()
    {
        prepararSessaoCadastros();
        registrarRecebiveis(WindowRegistry::instance());
    }

    // Party 50 has three printed duplicatas, ids 20 to 22, totalling 100,00 + 250,50 + 80,00 =
    // 430,50. The test goes through the empty choice, a print answered "No", a unified print
    // answered "Yes", and then an avulsa.
    void unificadaEAvulsa()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararDuplicatas());
        // The arguments are the row id, the party id, the document number, the value and the due
        // date.
        QVERIFY(duplicataImpressa(20, 50, "000010-1", 100.00, QDate(2024, 4, 1)));
        QVERIFY(duplicataImpressa(21, 50, "000010-2", 250.50, QDate(2024, 5, 1)));
        QVERIFY(duplicataImpressa(22, 50, "000010-3", 80.00, QDate(2024, 6, 1)));
        ScriptedDialogs dialogos;
        RecordingPrinter impressora;
        RecordingReportViewer previa;
        auto* j = abrirJanelaComo<frmDPUni>(janelas::frmDPUni);
        QVERIFY(j);
        // In the unified mode the total shows in a read-only panel, not in the editable value
        // field, and the number cannot be typed.
        QVERIFY(j->panValorDuplicata->isVisibleTo(j) && !j->txtValorDuplicata->isVisibleTo(j));
        QVERIFY(!j->txtNumeroDuplicata->isEnabled());
        QCOMPARE(j->txtDataEmissao->texto(), QStringLiteral("__/__/____"));

        // Nothing checked: told, nothing asked.
        QSignalSpy avisos(&AvisoGravacoes::instancia(), &AvisoGravacoes::lancamentosGravados);
        // This is party 50's CPF typed as bare digits. The search button fills the combo and lists
        // the three open duplicatas, the first being the one numbered 000010-1.
        j->txtCliente->setText(QStringLiteral("11144477735"));
        j->btnRaioCliente->click();
        QCOMPARE(j->cmbCliente->currentText(), QStringLiteral("Ana Souza"));
        QCOMPARE(j->lstLancamentos->topLevelItemCount(), 3);
        QCOMPARE(j->lstLancamentos->topLevelItem(0)->text(1), QStringLiteral("000010-1"));
        preencherDatas(j);
        // With nothing checked, the window only sets the status text and beeps. No scripted answer
        // is queued, and none is consumed.
        j->btnImprimir->click();
        QCOMPARE(currentStatusText().trimmed(), QStringLiteral("Nenhuma duplicata foi selecionada na lista."));
        QVERIFY(dialogos.beeps() > 0);

        j->lstLancamentos->topLevelItem(0)->setCheckState(0, Qt::Checked);
        j->lstLancamentos->topLevelItem(1)->setCheckState(0, Qt::Checked);
        // Only the first two are checked, so the panel shows 100,00 + 250,50 = 350,50 with a
        // decimal comma.
        QCOMPARE(j->panValorDuplicata->text(), QStringLiteral("350,50"));
        salvarImagemJanela(j, QStringLiteral("frmDPUni"));

        // "No" after the print: nothing written, the window cleared.
        dialogos.queueAnswer(DialogAnswer::Yes);
        // The first queued answer confirms printing. This second one says the duplicatas were not
        // printed correctly.
        dialogos.queueAnswer(DialogAnswer::No);
        j->btnImprimir->click();
        // Only the last two dialog texts are compared, because earlier steps may have shown
        // others.
        QCOMPARE(dialogos.texts().mid(dialogos.texts().size() - 2),
                 (QStringList{QStringLiteral("Confirma a impressão das Duplicatas ?"),
                              QStringLiteral("Todas as Duplicatas foram impressas corretamente ?")}));
        // The run goes straight to the printer with no preview, and exactly one report is
        // recorded.
        QCOMPARE(previa.shown().size(), 0);
        QCOMPARE(impressora.count(RecordingPrinter::Entry::Kind::Report), 1);
        // The table still holds only the three fixture rows and no signal was sent, so the "No"
        // answer wrote nothing.
        QCOMPARE(valor("SELECT COUNT(*) FROM Lancamento").toInt(), 3);
        QCOMPARE(avisos.count(), 0);
        // After "No" the list and the party field are empty, so the next step has to search for
        // the party again.
        QCOMPARE(j->lstLancamentos->topLevelItemCount(), 0);
        QCOMPARE(j->txtCliente->text(), QString());

        // "Yes": the new duplicata of the exact sum; the replaced ones unified.
        j->txtCliente->setText(QStringLiteral("11144477735"));
        j->btnRaioCliente->click();
        // This checks all three, so the total becomes 100,00 + 250,50 + 80,00 = 430,50.
        j->chkSelecionaTodos->click();
        QCOMPARE(j->panValorDuplicata->text(), QStringLiteral("430,50"));
        preencherDatas(j);
        dialogos.queueAnswer(DialogAnswer::Yes);
        dialogos.queueAnswer(DialogAnswer::Yes);
        j->btnImprimir->click();
        // These are the texts of the first page of the most recent report, which is the one just
        // printed.
        const QStringList mostrada =
            impressora.entries(RecordingPrinter::Entry::Kind::Report).last().report.pages.front().texts();
        QVERIFY(mostrada.contains(QStringLiteral("Duplicatas Unificadas: 000010-1; 000010-2; 000010-3")));
        QVERIFY(mostrada.contains(QStringLiteral("00023- U")));
        QCOMPARE(valor("SELECT NumeroDocumento FROM Lancamento WHERE LancamentoID = 23").toString(), QStringLiteral("00023- U"));
        // The stored value is 43050 centavos, which is exactly 430,50.
        QCOMPARE(Dinheiro::deVariant(valor("SELECT ValorOriginal FROM Lancamento WHERE LancamentoID = 23")),
                 Dinheiro::deCentavos(43050));
        // All three replaced duplicatas now carry SituacaoID 12.
        QCOMPARE(valor("SELECT COUNT(*) FROM Lancamento WHERE SituacaoID = 12").toInt(), 3);
        // The windows showing the unified ones (a sale's payments) are told.
        QCOMPARE(avisos.count(), 1);
        // The signal's first argument lists the replaced ids in list order: 20, 21, 22.
        QCOMPARE(avisos.first().first().value<QList<qint64>>(), (QList<qint64>{20, 21, 22}));

        // Avulsa.
        j->optTipoGeracao1->click();
        QVERIFY(j->txtValorDuplicata->isVisibleTo(j) && j->txtNumeroDuplicata->isEnabled());
        // Party 51's CNPJ has no open duplicatas, so the list stays empty.
        j->txtCliente->setText(QStringLiteral("11444777000161"));
        j->btnRaioCliente->click();
        QCOMPARE(j->lstLancamentos->topLevelItemCount(), 0);
        preencherDatas(j);
        j->txtNumeroDuplicata->setText(QStringLiteral("77"));
        // The value is typed in Brazilian format, and it is stored as 123456 centavos.
        j->txtValorDuplicata->setText(QStringLiteral("1.234,56"));
        dialogos.queueAnswer(DialogAnswer::Yes);
        dialogos.queueAnswer(DialogAnswer::Yes);
        j->btnImprimir->click();
        QCOMPARE(valor("SELECT NumeroDocumento FROM Lancamento WHERE LancamentoID = 24").toString(), QStringLiteral("00077- A"));
        QCOMPARE(Dinheiro::deVariant(valor("SELECT ValorOriginal FROM Lancamento WHERE LancamentoID = 24")),
                 Dinheiro::deCentavos(123456));
        // The avulsa row has no TransacaoID, unlike the replaced ones, which the signal tied to a
        // sale.
        QVERIFY(valor("SELECT TransacaoID FROM Lancamento WHERE LancamentoID = 24").isNull());
    }

    // The party's CPF/CNPJ shows punctuated once found, by its search or from
    // the list, and the search takes it typed either way; a wrong document
    // is not found, letters are refused as not numeric.
    void theDocumentShownPunctuatedAndSearchedAsTyped_data()
    {
        // The columns are the text typed into the field, the party found (0 for none), the text
        // left in the field, and the status message ("" when there is none).
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<qint64>("pessoa");
        QTest::addColumn<QString>("mostrado");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("CPF só com dígitos") << "11144477735" << qint64(50) << "111.444.777-35" << "";
        QTest::newRow("CPF pontuado") << "111.444.777-35" << qint64(50) << "111.444.777-35" << "";
        // The spaces around the CNPJ are dropped from what is shown.
        QTest::newRow("CNPJ pontuado") << " 11.444.777/0001-61 " << qint64(51) << "11.444.777/0001-61" << "";
        // With a wrong check digit no party is found, the field keeps the text as typed, and the
        // status names it.
        QTest::newRow("dígito errado") << "111.444.777-00" << qint64(0) << "111.444.777-00"
                                       << "O CPF/CNPJ 111.444.777-00 não existe no Banco de Dados.";
        QTest::newRow("letras") << "111.444.abc" << qint64(0) << "111.444.abc"
                                << "O campo \"CNPJ/CPF\" precisa ser numérico.";
    }
    void theDocumentShownPunctuatedAndSearchedAsTyped()
    {
        QFETCH(QString, digitado);
        QFETCH(qint64, pessoa);
        QFETCH(QString, mostrado);
        QFETCH(QString, mensagem);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararDuplicatas());
        QVERIFY(duplicataImpressa(20, 50, "000010-1", 100.00, QDate(2024, 4, 1)));
        ScriptedDialogs dialogos;
        auto* j = abrirJanelaComo<frmDPUni>(janelas::frmDPUni);
        QVERIFY(j);
        j->txtCliente->setText(digitado);
        // Pressing Return in the field runs the same search as the button.
        QTest::keyClick(j->txtCliente, Qt::Key_Return);
        QCOMPARE(tagCampoId(j->cmbCliente), pessoa);
        QCOMPARE(j->txtCliente->text().trimmed(), mostrado);
        QCOMPARE(currentStatusText().trimmed(), mensagem);
        // Only party 50 owns duplicata 20, so only that party lists a row.
        QCOMPARE(j->lstLancamentos->topLevelItemCount(), pessoa == 50 ? 1 : 0);
        // Rows that find no party stop here, because the checks below need a party to be found.
        if (pessoa == 0)
            return;
        // Whole in its field.
        QVERIFY(j->txtCliente->width() > j->txtCliente->fontMetrics().horizontalAdvance(mostrado));
        // Found again as shown.
        j->btnRaioCliente->click();
        // A second search with the punctuated text finds the same party and leaves the text
        // untouched.
        QCOMPARE(tagCampoId(j->cmbCliente), pessoa);
        QCOMPARE(j->txtCliente->text(), mostrado);
        // Chosen from the list: shown the same way.
        j->escolherCliente(pessoa == 50 ? 51 : 50);
        QCOMPARE(j->txtCliente->text(), pessoa == 50 ? QStringLiteral("11.444.777/0001-61")
                                                     : QStringLiteral("111.444.777-35"));
    }
};

// The generated main creates the application object and runs every private slot as a test.
QTEST_MAIN(TestFrmDPUni)
#include "tst_frmdpuni.moc"
