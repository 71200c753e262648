// The ranking of stock items by the value or the quantity of the lines of
// the sales of a period: real sales saved with their installments, each
// line counted once, ties in a fixed order, the document and its window.
#include "../transactions/VendasFixture.h"
#include "RelatoriosFixture.h"
#include "platform/tst_printsupport.h"
#include "support/ContextoTeste.h"
#include "support/SchemaFixture.h"

#include "common/messages/StatusMessage.h"
#include "common/ui/MaskedFields.h"
#include "platform/printing/report/RecordingReportViewer.h"
#include "platform/printing/report/ReportDocument.h"
#include "platform/ui/ScriptedDialogs.h"
#include "reports/comum/DocumentoRelatorio.h"
#include "reports/itens/DocumentosItens.h"
#include "reports/itens/RankingItens.h"
#include "reports/itens/frmRelRI.h"
#include "transactions/sales/GravacaoTransacao.h"

#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace tarvelune;
using namespace tarvelune::relatorios;
using namespace tarvelune::test;

namespace {

// Builds a small set of sales, runs gerarRanking over part of March 2024 and checks the ranked
// rows, the filter text, the PDF and the frmRelRI window. Each test opens a schema database and
// then calls prepararRanking, which saves items and sales into it. marco gives the period shared
// by ranking and documentoEmPdf. ranking takes one data row per TipoRanking and compares the rows
// over kColunas. janela drives the window through queued dialog answers and a recording viewer.
const QStringList kColunas{"Codigo", "Descricao", "QuantidadeTotal", "ValorTotal"};

// Saves one sale through gravarTransacao. A failed save prints its message and detail as a warning
// and returns false, so prepararRanking's chain of && stops there.
bool vender(const QDate& data, qint64 condicao, const QList<transacoes::LinhaItem>& itens)
{
    transacoes::Transacao t = novaVenda();
    t.cabecalho.data = data;
    t.cabecalho.condicaoPagamento = condicao;
    t.itens = itens;
    const Resultado r = gravarTransacao(contextoDeTeste(), t);
    if (!r.ok())
        qWarning("%s %s", qPrintable(r.mensagem), qPrintable(r.detalhe));
    return r.ok();
}

// Items 1 Parafuso, 2 Porca, 3 Arruela, 4 Bucha. In 01/03 to 15/03:
//  10/03, three installments: 3 Parafusos at 10,00 (30,00) and 3 Porcas at
//         0,33333 (1,00 to the cent)
//  11/03, a free condition (no installment): 6 Arruelas at 5,00 (30,00)
//  12/03, three installments: 10 Porcas at 2,00 (20,00) and 3 Buchas at 10,00 (30,00)
// and out of it, on 20/03: 100 Parafusos.
bool prepararRanking()
{
    // The steps run in order, and && skips every later one once one fails. The 20/03 sale falls
    // outside marco's period; had it counted, Parafuso would lead both orders with 103 units and
    // 1030,00.
    return prepararVendas() && criarItem(3, "P3", "Arruela") && criarItem(4, "P4", "Bucha")
        && vender(QDate(2024, 3, 10), 10, {linhaItem(1, "10", "3", "0"), linhaItem(2, "0,33333", "3", "0")})
        && vender(QDate(2024, 3, 11), 1, {linhaItem(3, "5", "6", "0")})
        && vender(QDate(2024, 3, 12), 10, {linhaItem(2, "2", "10", "0"), linhaItem(4, "10", "3", "0")})
        && vender(QDate(2024, 3, 20), 10, {linhaItem(1, "10", "100", "0")});
}

// The period 01/03 to 15/03 takes the sales of the 10th, 11th and 12th and leaves out the one of
// the 20th.
FiltroRanking marco(TipoRanking tipo)
{
    return {tipo, QDate(2024, 3, 1), QDate(2024, 3, 15)};
}

} // namespace

class TestRankingItens : public QObject {
    Q_OBJECT

private slots:
    void init() { prepararSessaoRelatorios(); }

    // A sale with three installments counts its lines once; a sale without
    // installments counts by its own date. Equal values go by quantity,
    // equal quantities by value, then by description.
    void ranking_data()
    {
        // Worked totals: Porca is 3 × 0,33333, about 1,00, plus 10 × 2,00, so 21,00 over 13 units,
        // while the other three each total 30,00. By value the tie puts Arruela (6 units) first,
        // and Bucha before Parafuso by description, both at 3 units and 30,00. By quantity Porca's
        // 13 leads.
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QStringList>("esperadas");
        QTest::newRow("valor") << int(TipoRanking::Valor)
                               << QStringList{"P3 | Arruela | 6.00 | 30.00", "P4 | Bucha | 3.00 | 30.00",
                                              "P1 | Parafuso | 3.00 | 30.00", "P2 | Porca | 13.00 | 21.00"};
        QTest::newRow("quantidade") << int(TipoRanking::Quantidade)
                                    << QStringList{"P2 | Porca | 13.00 | 21.00", "P3 | Arruela | 6.00 | 30.00",
                                                   "P4 | Bucha | 3.00 | 30.00", "P1 | Parafuso | 3.00 | 30.00"};
    }

    void ranking()
    {
        QFETCH(int, tipo);
        QFETCH(QStringList, esperadas);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararRanking());
        // Nine entries: each of the three condition-10 sales, the 20/03 one included, gets three
        // installments, and the condition-1 sale gets none.
        QCOMPARE(contar("Lancamento"), 9);
        const Geracao g = gerarRanking(contextoDeTeste(), marco(TipoRanking(tipo)));
        QVERIFY2(g.ok(), qPrintable(g.resultado.detalhe));
        // linhasTabela joins the kColunas values with " | " and prints numbers with two decimals
        // and a dot.
        QCOMPARE(linhasTabela(g.tabela, kColunas), esperadas);
        QCOMPARE(g.filtro, QStringLiteral("Filtro: Período entre: 01/03/2024 e 15/03/2024"));
        // Entries of another unit do not bring their sales in.
        QVERIFY(gerarRanking(contextoDeTeste(nullptr, 8), marco(TipoRanking(tipo))).vazia());
    }

    void periodoSemLancamentos()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararRanking());
        // A January 2023 period holds no sale, yet the generation still succeeds and reports only
        // an empty result.
        const Geracao g = gerarRanking(contextoDeTeste(), {TipoRanking::Valor, QDate(2023, 1, 1), QDate(2023, 1, 31)});
        QVERIFY(g.ok());
        QVERIFY(g.vazia());
    }

    void documentoEmPdf()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararRanking());
        const Geracao g = gerarRanking(contextoDeTeste(), marco(TipoRanking::Valor));
        auto doc = novoDocumento(desenhoRanking(), g.tabela, nullptr, 1, 3);
        QVERIFY(doc->setCaption(1, "lblTitulo", "Relatório de Ranking de Itens - Empresa de Teste Ltda"));
        QVERIFY(doc->setCaption(1, "lblFormula", g.filtro));
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath("rptRankI.pdf");
        QVERIFY(doc->writePdf(caminho));
        guardarDocumento(*doc, caminho, "rptRankI");
        // The PDF prints the same numbers with a decimal comma: 6,00 where the table gave 6.00.
        const QStringList linhas = pageLines(pdfPages(caminho).join('\n'));
        QVERIFY2(linhas.contains("Relatório de Ranking de Itens - Empresa de Teste Ltda"), qPrintable(linhas.join('\n')));
        QVERIFY(linhas.contains("Filtro: Período entre: 01/03/2024 e 15/03/2024"));
        QVERIFY(linhas.contains("Código Descrição Quantidade Valor"));
        QVERIFY(linhas.contains("P3 Arruela 6,00 30,00"));
        QVERIFY(linhas.contains("P2 Porca 13,00 21,00"));
    }

    void janela()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararRanking());
        ScriptedDialogs dialogos;
        RecordingReportViewer previa;
        auto* w = abrirJanelaComo<frmRelRI>("frmRelRI");
        QVERIFY(w);
        // The window opens on the first type with both dates empty, and printing in that state
        // shows no preview and only leaves a status message.
        QVERIFY(w->optTipo[0]->isChecked());
        QVERIFY(w->periodo.txtDataInicial->vazio() && w->periodo.txtDataFinal->vazio());
        w->btnImprimir->click();
        QVERIFY(previa.shown().isEmpty());
        QVERIFY(!currentStatusText().isEmpty());
        // Dates are typed as digits into the masked fields. optTipo[1] gives the quantity order,
        // which the check that Porca comes first confirms.
        w->periodo.txtDataInicial->setText("01032024");
        w->periodo.txtDataFinal->setText("15032024");
        w->optTipo[1]->setChecked(true);
        // One Yes is queued for each print, to answer its confirmation question.
        dialogos.queueAnswer(DialogAnswer::Yes);
        w->btnImprimir->click();
        QCOMPARE(previa.shown().size(), 1);
        salvarImagemJanela(w, "frmRelRI");
        const RecordingReportViewer::Shown& shown = previa.shown()[0];
        QCOMPARE(shown.name, QStringLiteral("rptRankI"));
        QCOMPARE(shown.tag, QStringLiteral("Relatório de Ranking de Itens de Estoque"));
        QVERIFY(shown.caption(1, "lblTitulo").startsWith("Relatório de Ranking de Itens - "));
        QCOMPARE(shown.caption(1, "lblFormula"), QStringLiteral("Filtro: Período entre: 01/03/2024 e 15/03/2024"));
        QCOMPARE(shown.data.rowCount(), 4);
        QCOMPARE(shown.data.value(0, "Descricao").toString(), QStringLiteral("Porca"));

        // A period without entries prints an empty document.
        w->periodo.txtDataInicial->setText("01012023");
        w->periodo.txtDataFinal->setText("31012023");
        dialogos.queueAnswer(DialogAnswer::Yes);
        w->btnImprimir->click();
        // Unlike the clients window, an empty period still reaches the preview, as a document with
        // zero rows.
        QCOMPARE(previa.shown().size(), 2);
        QCOMPARE(previa.shown()[1].data.rowCount(), 0);
        fecharJanela(w);
    }
};

QTEST_MAIN(TestRankingItens)
#include "tst_rankingitens.moc"
