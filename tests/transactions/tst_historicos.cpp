// The observation and production-order pickers of the transaction window,
// each opened from a harness window: the search, the period and the choice
// handed back.
#include "../registers/items/HarnessEscolha.h"
#include "../registers/RegistersFixture.h"
#include "support/SchemaFixture.h"

#include "common/session/Session.h"
#include "common/ui/MaskedFields.h"
#include "common/ui/WindowRegistry.h"
#include "platform/ui/ScriptedDialogs.h"
#include "transactions/RegistrarTransacoes.h"
#include "transactions/pickers/frmCoHis.h"
#include "transactions/pickers/frmCoOrP.h"

#include "common/grid/GradeLinhas.h"
#include "common/grid/ModeloGrade.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace tarvelune;
using namespace tarvelune::transacoes;
using namespace tarvelune::test;

namespace {

// Inserts an observation with the given id, heading (Descricao) and text (Observacao), always in
// operational unit 7, and returns whether the insert succeeded.
bool historico(qint64 id, const QString& descricao, const QString& texto)
{
    return executar("INSERT INTO Historico (HistoricoID, Descricao, Observacao, UnidadeOperacionalID) "
                    "VALUES (?, ?, ?, 7)",
                    {id, descricao, texto});
}

// Inserts a production run dated data in cost centre 1, expected to start one day later and end
// five days later. tipo and terceirizada are written as given, and a run of another unit needs the
// last argument. For data 24/02/2024 the expected start is 25/02/2024.
bool producao(qint64 id, const QDate& data, int tipo, int terceirizada, qint64 unidade = 7)
{
    return executar("INSERT INTO Producao (ProducaoID, DataProducao, DataInicioPrevista, DataTerminoPrevista, "
                    "TipoProducaoID, Terceirizada, UnidadeOperacionalID, CentroCustoID) VALUES (?, ?, ?, ?, ?, ?, ?, 1)",
                    {id, data, data.addDays(1), data.addDays(5), tipo, terceirizada, unidade});
}

// Collects column 1 of every grid row, the run's date, in grid order, so one comparison checks
// both which runs are listed and the order they are listed in.
QStringList datasDaGrade(const GradeLinhas* grade)
{
    QStringList datas;
    for (int l = 0; l < grade->modelo()->rowCount(); ++l)
        datas << grade->modelo()->texto(l, 1);
    return datas;
}

void fotografar(QWidget* janela, const QString& nome)
{
    const QString pasta = qEnvironmentVariable("TARVELUNE_SCREENSHOTS");
    // A screenshot is taken only when TARVELUNE_SCREENSHOTS names a folder and the engine is
    // SQLite; otherwise the window is never shown.
    if (pasta.isEmpty() || testEngine() != TestEngine::Sqlite)
        return;
    QDir().mkpath(pasta);
    // The window is shown and pending events are processed before grab, so the image holds the
    // laid-out widgets.
    janela->show();
    QCoreApplication::processEvents();
    janela->grab().save(QDir(pasta).filePath(nome + QStringLiteral(".png")));
}

} // namespace

class TestHistoricos : public QObject {
    Q_OBJECT

private slots:
    // Each test starts from a fresh registers session, with the transaction windows registered so
    // that the harness can open frmCoHis and frmCoOrP by name.
    void init()
    {
        prepararSessaoCadastros();
        registrarTransacoes(WindowRegistry::instance());
    }

    void anObservationIsFoundAndChosen()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(historico(1, "ENTREGA", "Entrega em até 5 dias úteis"));
        QVERIFY(historico(2, "GARANTIA", "Garantia de 90 dias contra defeitos"));
        QVERIFY(historico(3, "ICMS ST", "ICMS retido por substituição tributária"));
        ScriptedDialogs dialogs;
        HarnessEscolha harness;
        auto* j = harness.abrir<frmCoHis>("frmCoHis");
        QVERIFY(j);
        // The heading option is the default, so the first search matches Descricao: "garan" finds
        // GARANTIA on row 1.
        QVERIFY(j->optDescricao->isChecked());
        QCOMPARE(j->grdVenda->modelo()->rowCount(), 3);
        fotografar(j, "frmCoHis");

        // Small letters find capitals; the option decides the column.
        j->txtProcurar->setText("garan");
        QTest::keyClick(j->txtProcurar, Qt::Key_Return);
        QCOMPARE(j->grdVenda->linhaAtual(), 1);
        // With the text option the search looks in Observacao, where "substitui" is found on row 2
        // although no heading contains it.
        j->optHistorico->setChecked(true);
        j->txtProcurar->setText("substitui");
        j->btnProcurar->click();
        QCOMPARE(j->grdVenda->linhaAtual(), 2);
        // A search with no match leaves the current row at 2 instead of clearing it.
        j->txtProcurar->setText("nada disso");
        j->btnProcurar->click();
        QCOMPARE(j->grdVenda->linhaAtual(), 2);

        // Asking before any row was clicked hands back nothing.
        QCOMPARE(j->escolhaAtual().id, qint64(0));
        // Clicking row 0 makes ENTREGA the current choice, and Requisitar hands it to the harness
        // together with its Observacao text.
        j->grdVenda_Click(0);
        j->btnRequisitar->click();
        const EscolhaHistorico escolha = harness.recebido.value<EscolhaHistorico>();
        QCOMPARE(escolha.id, qint64(1));
        QCOMPARE(escolha.texto, QStringLiteral("Entrega em até 5 dias úteis"));
    }

    // Enter on the grid requests the current row, as a double click does.
    void enterOnARowRequestsIt()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(historico(1, "ENTREGA", "Entrega em até 5 dias úteis"));
        QVERIFY(historico(2, "GARANTIA", "Garantia de 90 dias contra defeitos"));
        // Two runs of kind 1, outsourced, dated today and yesterday, for the production picker
        // below. The grid lists them oldest first, so run 4 is row 0 and run 3 is row 1.
        QVERIFY(producao(3, sessao().dataJornada, 1, 1));
        QVERIFY(producao(4, sessao().dataJornada.addDays(-1), 1, 1));
        HarnessEscolha harness;
        auto* historicos = harness.abrir<frmCoHis>("frmCoHis");
        QVERIFY(historicos);
        historicos->txtProcurar->setText("garan");
        historicos->btnProcurar->click();
        // The search made row 1 current, so Enter on the grid hands GARANTIA to the harness,
        // counted as one choice.
        QTest::keyClick(historicos->grdVenda, Qt::Key_Return);
        QCOMPARE(harness.escolhas, 1);
        QCOMPARE(harness.recebido.value<EscolhaHistorico>().texto, QStringLiteral("Garantia de 90 dias contra defeitos"));

        // The same harness opens the production picker, and escolhas keeps counting from the
        // observation picker, so the checks below expect 1 and then 2.
        auto* ordens = harness.abrir<frmCoOrP>("frmCoOrP", QVariant::fromValue(ParametrosOrdemProducao{1, true}));
        QVERIFY(ordens);
        // No row yet: Enter requests nothing.
        QTest::keyClick(ordens->grdVenda, Qt::Key_Return);
        QCOMPARE(harness.escolhas, 1);
        ordens->grdVenda->selecionarLinha(1);
        QTest::keyClick(ordens->grdVenda, Qt::Key_Return);
        QCOMPARE(harness.escolhas, 2);
        QCOMPARE(harness.recebido.value<EscolhaOrdemProducao>().id, qint64(3));
    }

    void requisitarBeforeAnyClickGivesAnEmptyText()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(historico(1, "ENTREGA", "Entrega em até 5 dias úteis"));
        HarnessEscolha harness;
        auto* j = harness.abrir<frmCoHis>("frmCoHis");
        QVERIFY(j);
        j->btnRequisitar->click();
        QCOMPARE(harness.escolhas, 1);
        QCOMPARE(harness.recebido.value<EscolhaHistorico>().id, qint64(0));
        QVERIFY(harness.recebido.value<EscolhaHistorico>().texto.isEmpty());
    }

    void productionRunsOfThePeriodAreListed()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        const QDate hoje = sessao().dataJornada; // 10/03/2024
        // Of these runs, only 2 and 3 pass every filter for kind 1 in the default period. Run 1 is
        // before the start, run 4 is not outsourced, run 5 is of kind 2, run 6 is of unit -2, and
        // run 7 is after today.
        QVERIFY(producao(1, hoje.addDays(-40), 1, 1));
        QVERIFY(producao(2, hoje.addDays(-15), 1, 1));
        QVERIFY(producao(3, hoje, 1, 1));
        QVERIFY(producao(4, hoje.addDays(-2), 1, 0));  // made in the company
        QVERIFY(producao(5, hoje.addDays(-2), 2, 1));  // an order, not a control
        QVERIFY(producao(6, hoje.addDays(-2), 1, 1, -2)); // another unit
        QVERIFY(producao(7, hoje.addDays(1), 1, 1));
        ScriptedDialogs dialogs;
        HarnessEscolha harness;
        auto* j = harness.abrir<frmCoOrP>("frmCoOrP", QVariant::fromValue(ParametrosOrdemProducao{1, true}));
        QVERIFY(j);
        QCOMPARE(j->windowTitle(), QStringLiteral("Histórico de Controle de Produção"));
        // The default period runs from fifteen days before the working date up to it. Since 2024
        // is a leap year, 10/03/2024 minus 15 days is 24/02/2024.
        QCOMPARE(j->txtDataInicial->text(), QStringLiteral("24/02/2024"));
        QCOMPARE(j->txtDataFinal->text(), QStringLiteral("10/03/2024"));
        QCOMPARE(datasDaGrade(j->grdVenda), QStringList({"24/02/2024", "10/03/2024"}));
        // Column 2 holds the expected start, one day after run 2's date of 24/02/2024.
        QCOMPARE(j->grdVenda->modelo()->texto(0, 2), QStringLiteral("25/02/2024"));
        fotografar(j, "frmCoOrP");

        // No initial date: every earlier run up to the final date.
        j->txtDataInicial->clear();
        // Enter on the final date refreshes the grid, which now also shows run 1 of 30/01/2024,
        // forty days back. Runs 6 and 7 still stay out.
        QTest::keyClick(j->txtDataFinal, Qt::Key_Return);
        QCOMPARE(datasDaGrade(j->grdVenda), QStringList({"30/01/2024", "24/02/2024", "10/03/2024"}));
        // A date typed wrong leaves the grid as it was.
        j->txtDataFinal->setText("31022024");
        QTest::keyClick(j->txtDataFinal, Qt::Key_Return);
        QCOMPARE(j->grdVenda->modelo()->rowCount(), 3);
        // Limpar brings back the default period, so only runs 2 and 3 are listed again.
        j->btnLimpar->click();
        QCOMPARE(j->grdVenda->modelo()->rowCount(), 2);

        // Double clicking row 1 requests today's run 3, as Requisitar would.
        emit j->grdVenda->doubleClicked(j->grdVenda->modelo()->index(1, 1));
        QCOMPARE(harness.recebido.value<EscolhaOrdemProducao>().id, qint64(3));
    }

    void aKindWithoutRunsShowsOnlyTheHeadings()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(producao(1, sessao().dataJornada, 1, 1));
        HarnessEscolha harness;
        // Kind 2 with the second field false titles the window for production orders. The only run
        // is of kind 1, so the grid is empty.
        auto* j = harness.abrir<frmCoOrP>("frmCoOrP", QVariant::fromValue(ParametrosOrdemProducao{2, false}));
        QVERIFY(j);
        QCOMPARE(j->windowTitle(), QStringLiteral("Histórico de Ordem de Produção"));
        QCOMPARE(j->grdVenda->modelo()->rowCount(), 0);
        // Sair closes the picker without handing anything to the harness.
        j->btnSair->click();
        QCOMPARE(harness.escolhas, 0);
    }
};

QTEST_MAIN(TestHistoricos)
#include "tst_historicos.moc"
