// "Emissão de Duplicatas": the list, the test print that marks nothing, the
// print whose marks wait for the user's word, and a failed print.
#include "receivables/DuplicatasFixture.h"
#include "support/SchemaFixture.h"

#include "common/messages/StatusMessage.h"
#include "common/session/ContextoOperacao.h"
#include "common/sql/NullValues.h"
#include "common/ui/AvisoGravacoes.h"
#include "common/ui/NomesJanelas.h"
#include "common/ui/WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/printing/RecordingPrinter.h"
#include "platform/printing/report/RecordingReportViewer.h"
#include "platform/printing/report/ReportPreview.h"
#include "platform/ui/ScriptedDialogs.h"
#include "receivables/RegistrarRecebiveis.h"
#include "receivables/duplicatas/frmEDupl.h"

#include <QCheckBox>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using namespace tarvelune;
using namespace tarvelune::duplicatas;
using namespace tarvelune::test;

namespace {

int marcadas()
{
    Rows r = Database::current()->query(SqlStatement("SELECT COUNT(*) FROM Lancamento WHERE DataImpressao IS NOT NULL"));
    return r.next() ? r.value(0).toInt() : -1;
}

} // namespace

class TestFrmEDupl : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        prepararSessaoCadastros();
        registrarRecebiveis(WindowRegistry::instance());
    }

    void listaTesteEImpressao()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararNotas());
        ScriptedDialogs dialogos;
        RecordingPrinter impressora;
        RecordingReportViewer previa;
        auto* janela = abrirJanelaComo<frmEDupl>(janelas::frmEDupl);
        QVERIFY(janela);
        QCOMPARE(janela->lstVenda->count(), 3);
        QVERIFY(janela->lstVenda->item(0)->text().startsWith(QStringLiteral("000123      Ana Souza")));
        QVERIFY(janela->btnGravar->isEnabled() && janela->btnTestar->isEnabled());
        janela->chkTodas->click();
        QCOMPARE(janela->escolhidas(), (QList<qint64>{2, 1, 3}));
        QCOMPARE(janela->lstVenda->currentRow(), 0);
        salvarImagemJanela(janela, QStringLiteral("frmEDupl"));

        // Testar: the run printed in one step (no preview before it), nothing
        // marked, the list as it was.
        dialogos.queueAnswer(DialogAnswer::Yes);
        janela->btnTestar->click();
        QCOMPARE(dialogos.texts(), QStringList{QStringLiteral("Confirma a impressão das Duplicatas ?")});
        QCOMPARE(previa.shown().size(), 0);
        QCOMPARE(impressora.count(RecordingPrinter::Entry::Kind::Report), 1);
        const LaidOutReport impresso = impressora.entries(RecordingPrinter::Entry::Kind::Report).first().report;
        QCOMPARE(int(impresso.pages.size()), 3);
        QCOMPARE(marcadas(), 0);
        QCOMPARE(janela->escolhidas().size(), 3);
        const QString pasta = qEnvironmentVariable("TARVELUNE_SCREENSHOTS");
        if (!pasta.isEmpty()) {
            LaidOutPages paginas(impresso);
            ReportPreview tela(paginas, nullptr, QStringLiteral("Emissão de Duplicatas"));
            tela.resize(1100, 1400);
            tela.show();
            tela.showPage(1);
            QTest::qWait(50);
            tela.grab().save(QDir(pasta).filePath(QStringLiteral("rptDupli.png")));
        }

        // A failed print marks nothing and asks nothing more.
        dialogos.clear();
        impressora.failNextDocument(QStringLiteral("Impressora desligada"));
        dialogos.queueAnswer(DialogAnswer::Yes);
        janela->btnGravar->click();
        QCOMPARE(dialogos.texts().size(), 2);
        QCOMPARE(dialogos.texts().last(), QStringLiteral("Erro ao imprimir as duplicatas - Impressora desligada"));
        QCOMPARE(marcadas(), 0);

        // A print the user cancels (the PDF printer's file not chosen): no
        // error, no question, nothing marked.
        dialogos.clear();
        impressora.cancelNextReport();
        dialogos.queueAnswer(DialogAnswer::Yes);
        janela->btnGravar->click();
        QCOMPARE(dialogos.texts(), QStringList{QStringLiteral("Confirma a impressão das Duplicatas ?")});
        QCOMPARE(marcadas(), 0);

        // "No" to the question after the print: nothing marked, all listed
        // again, and no other window told of a change.
        QSignalSpy avisos(&AvisoGravacoes::instancia(), &AvisoGravacoes::lancamentosGravados);
        dialogos.clear();
        dialogos.queueAnswer(DialogAnswer::Yes);
        dialogos.queueAnswer(DialogAnswer::No);
        janela->btnGravar->click();
        QCOMPARE(dialogos.texts().last(), QStringLiteral("Todas as Duplicatas foram impressas corretamente ?"));
        QCOMPARE(marcadas(), 0);
        QCOMPARE(janela->lstVenda->count(), 3);
        QCOMPARE(avisos.count(), 0);

        // "Yes": the two checked are marked and leave the list.
        janela->lstVenda->item(2)->setCheckState(Qt::Unchecked);
        janela->lstVenda->item(0)->setCheckState(Qt::Checked);
        janela->lstVenda->item(1)->setCheckState(Qt::Checked);
        dialogos.queueAnswer(DialogAnswer::Yes);
        dialogos.queueAnswer(DialogAnswer::Yes);
        janela->btnGravar->click();
        QCOMPARE(marcadas(), 2);
        // The windows showing those installments (the sale's) are told.
        QCOMPARE(avisos.count(), 1);
        QCOMPARE(avisos.first().first().value<QList<qint64>>(), (QList<qint64>{2, 1}));
        Rows r = db.db().query(SqlStatement("SELECT NumeroDocumento, DataImpressao FROM Lancamento WHERE LancamentoID = 1"));
        QVERIFY(r.next());
        QCOMPARE(r.value(0).toString(), QStringLiteral("000123-2"));
        QCOMPARE(gfNuloData(r.value(1)), contextoDaSessao(1).data);
        QCOMPARE(janela->lstVenda->count(), 1);
        QVERIFY(janela->lstVenda->item(0)->text().startsWith(QStringLiteral("000124")));
        QVERIFY(janela->btnGravar->isEnabled());
    }
};

QTEST_MAIN(TestFrmEDupl)
#include "tst_frmedupl.moc"
