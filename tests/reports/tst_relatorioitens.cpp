// The stock item reports: the item list with its sale prices by sub-group
// and cost centre, and the composition tree of composed items; their work
// rows for this workstation only, their documents on PDF and their windows.
#include "RelatoriosFixture.h"
#include "platform/tst_printsupport.h"
#include "support/ContextoTeste.h"
#include "support/SchemaFixture.h"

#include "common/messages/StatusMessage.h"
#include "platform/printing/report/RecordingReportViewer.h"
#include "platform/printing/report/ReportDocument.h"
#include "platform/ui/ScriptedDialogs.h"
#include "registers/pattern/ListaPesquisa.h"
#include "reports/comum/DocumentoRelatorio.h"
#include "reports/itens/DocumentosItens.h"
#include "reports/itens/RelatorioItens.h"
#include "reports/itens/frmRelCP.h"
#include "reports/itens/frmRelIE.h"

#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace tarvelune;
using namespace tarvelune::relatorios;
using namespace tarvelune::test;

namespace {

// Workstation the reports are generated for; kOutra is a second workstation whose rows must
// survive a run made for kEstacao.
const QString kEstacao = QStringLiteral("1234567");
const QString kOutra = QStringLiteral("7654321");
// Each expected row is these columns joined by " | " in this order, e.g. "P-001 | Parafuso
// sextavado | 0.35" for Codigo, Descricao and ValorReais.
const QStringList kColunasItens{"Codigo", "Descricao", "ValorReais"};
const QStringList kColunasArvore{"NomeProduto", "NomeSubGrupo", "NomeComposto"};

// Builds one expected tree row in the same " | " form, so an empty cell shows as adjacent
// separators: linha("", comp, "X") gives " | " + comp + " | X".
QString linha(const QString& produto, const QString& subGrupo, const QString& composto)
{
    return QStringList{produto, subGrupo, composto}.join(QStringLiteral(" | "));
}

} // namespace

class TestRelatorioItens : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls init() before each test function and before each data row, so every run starts
    // from a newly prepared report session.
    void init() { prepararSessaoRelatorios(); }

    // Only items with a sub-group, by description, with the price to the
    // cent; the filter line names the sub-group of the first row.
    void listaDeItensPorFiltro_data()
    {
        QTest::addColumn<qint64>("subGrupo");
        QTest::addColumn<qint64>("centroCusto");
        QTest::addColumn<QStringList>("esperadas");
        QTest::addColumn<QString>("filtro");
        QTest::newRow("todos") << qint64(0) << qint64(0)
                               << QStringList{"B-100 | Bicicleta aro 26 | 899.90", "X-100 | Item cem | 100.00",
                                              "K-001 | Kit roda completa | 300.00", "P-001 | Parafuso sextavado | 0.35",
                                              "P-002 | Porca borboleta | 0.20", "R-026 | Roda aro 26 | 120.50",
                                              "T-001 | Tinta esmalte | 45.33"}
                               << "Filtro:  todos os grupos.";
        QTest::newRow("um sub-grupo") << qint64(1) << qint64(0)
                                      << QStringList{"X-100 | Item cem | 100.00", "P-001 | Parafuso sextavado | 0.35",
                                                     "P-002 | Porca borboleta | 0.20"}
                                      << "Filtro:  grupo: Ferragens";
        QTest::newRow("um centro de custo") << qint64(0) << qint64(3) << QStringList{"P-002 | Porca borboleta | 0.20"}
                                            << "Filtro:  todos os grupos.";
        QTest::newRow("nada") << qint64(3) << qint64(3) << QStringList{} << "Filtro: ";
    }

    void listaDeItensPorFiltro()
    {
        QFETCH(qint64, subGrupo);
        QFETCH(qint64, centroCusto);
        QFETCH(QStringList, esperadas);
        QFETCH(QString, filtro);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararItens());
        // A row of another workstation is present before the run; the last comparison shows
        // generating for kEstacao neither lists nor deletes it.
        QVERIFY(executar("INSERT INTO RelatorioProduto (Codigo, Descricao, ValorReais, NumeroHD) VALUES ('O', 'Outra', 1, ?)",
                         {kOutra}));
        // The filter is {sub-group, cost centre, workstation}; the workstation keys the rows
        // written to RelatorioProduto.
        const Geracao g = gerarItensEstoque(contextoDeTeste(), {subGrupo, centroCusto, kEstacao});
        QVERIFY2(g.ok(), qPrintable(g.resultado.detalhe));
        // The returned table and the work rows read back by Descricao must both equal the expected
        // list, so the table and the stored rows agree row for row.
        QCOMPARE(linhasTabela(g.tabela, kColunasItens), esperadas);
        QCOMPARE(linhasTrabalho("RelatorioProduto", kColunasItens, kEstacao, "Descricao"), esperadas);
        QCOMPARE(g.filtro, filtro);
        // No order is given because only one row is expected; the price 1 reads back as "1.00".
        QCOMPARE(linhasTrabalho("RelatorioProduto", kColunasItens, kOutra, ""), QStringList{"O | Outra | 1.00"});
    }

    // The tree of every composed item: the item, each sub-group of its
    // components by description, each component with its quantity and unit.
    // An item that is a component of itself lists itself.
    void arvoreDeComposicao()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararItens());
        // The sub-group connector is pinned to twelve spaces and twelve dashes, which the PDF test
        // matches as "------------ Ferragens".
        const QString sub = conectorSubGrupo();
        const QString comp = conectorComponente();
        QCOMPARE(sub, QString(12, ' ') + QString(12, '-'));
        // Tree shape: a header row with "code - description", then per sub-group a row with the
        // connector in the product column, then its components in the composite column, each with
        // its quantity to five decimals with a comma, e.g. "Porca borboleta (12,50000 UN)".
        const QStringList bicicleta{linha("B-100 - Bicicleta aro 26", "", ""), linha(sub, "Ferragens", ""),
                                    linha("", comp, "Parafuso sextavado (12,00000 UN)"),
                                    linha("", comp, "Porca borboleta (12,50000 UN)"), linha(sub, "Rodas", ""),
                                    linha("", comp, "Roda aro 26 (2,00000 UN)")};
        // The kit is a component of itself: it appears once as header and once as a component, and
        // the expansion stops there.
        const QStringList kit{linha("K-001 - Kit roda completa", "", ""), linha(sub, "Rodas", ""),
                              linha("", comp, "Kit roda completa (1,00000 UN)"),
                              linha("", comp, "Roda aro 26 (1,00000 UN)")};
        Geracao g = gerarComposicao(contextoDeTeste(), {0, kEstacao});
        QVERIFY2(g.ok(), qPrintable(g.resultado.detalhe));
        // The full run gives the bicycle's 6 rows then the kit's 4; the work table holds the same
        // 10.
        QCOMPARE(linhasTabela(g.tabela, kColunasArvore), bicicleta + kit);
        QCOMPARE(linhasTrabalho("RelatorioComposicao", kColunasArvore, kEstacao, "").size(), 10);

        // Choosing item 7 keeps only the kit's tree; the work table then holds 4 rows, not 14, so
        // the earlier rows of this workstation were replaced rather than added to.
        g = gerarComposicao(contextoDeTeste(), {7, kEstacao});
        QCOMPARE(linhasTabela(g.tabela, kColunasArvore), kit);
        QCOMPARE(linhasTrabalho("RelatorioComposicao", {"NomeProduto"}, kEstacao, "").size(), kit.size());
        // A simple item is not composed: nothing to print.
        QVERIFY(gerarComposicao(contextoDeTeste(), {1, kEstacao}).vazia());
    }

    void documentosEmPdf()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararItens());
        QTemporaryDir pasta;
        const Geracao itens = gerarItensEstoque(contextoDeTeste(), {0, 0, kEstacao});
        // Captions are set by section and control name: section 1 holds the title and filter,
        // section 4 the record total; setCaption returns false if the control is not found.
        auto doc = novoDocumento(desenhoItensEstoque(), itens.tabela, nullptr, 1, 3);
        QVERIFY(doc->setCaption(1, "lblTitulo", "Empresa de Teste Ltda - Itens de Estoque"));
        QVERIFY(doc->setCaption(1, "lblFormula", itens.filtro));
        QVERIFY(doc->setCaption(4, "lblTotal", textoTotalRegistros(itens.tabela.quantidade())));
        QVERIFY(doc->writePdf(pasta.filePath("itens.pdf")));
        // Page lines are compared whole: a row's fields come out on one line separated by single
        // spaces, prices with a decimal comma (899,90), and the two spaces after "Filtro:" read as
        // one.
        const QStringList linhas = pageLines(pdfPages(pasta.filePath("itens.pdf")).join('\n'));
        QVERIFY(linhas.contains("Empresa de Teste Ltda - Itens de Estoque"));
        QVERIFY(linhas.contains("Filtro: todos os grupos."));
        QVERIFY(linhas.contains("B-100 Bicicleta aro 26 899,90"));
        QVERIFY(linhas.contains("T-001 Tinta esmalte 45,33"));
        QVERIFY(linhas.contains("Total de registros: 7"));

        const Geracao arvore = gerarComposicao(contextoDeTeste(), {0, kEstacao});
        // No caption is set here, so the heading checked below comes from the composition design
        // itself.
        doc = novoDocumento(desenhoComposicao(), arvore.tabela, nullptr, 1, 3);
        QVERIFY(doc->writePdf(pasta.filePath("composicao.pdf")));
        const QStringList texto = pageLines(pdfPages(pasta.filePath("composicao.pdf")).join('\n'));
        QVERIFY(texto.contains("Relatório de Composição de Produtos"));
        QVERIFY(texto.contains("B-100 - Bicicleta aro 26"));
        QVERIFY(texto.contains("------------ Ferragens"));
        QVERIFY(texto.contains("---------------------------- Porca borboleta (12,50000 UN)"));
    }

    void janelas()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararItens());
        // dialogos answers the print confirmation from its queue; previa records each report
        // shown, with its name, captions and data, in order.
        ScriptedDialogs dialogos;
        RecordingReportViewer previa;

        auto* ie = abrirJanelaComo<frmRelIE>("frmRelIE");
        QVERIFY(ie);
        salvarImagemJanela(ie, "frmRelIE");
        // The group combo stays disabled until the second group option is chosen.
        QVERIFY(!ie->cmbGrupo->isEnabled());
        ie->optGrupo[1]->click();
        QVERIFY(ie->cmbGrupo->isEnabled());
        // Printing with the sub-group option but no sub-group chosen is refused: nothing reaches
        // the preview and the status message names "Sub-Grupo".
        ie->btnImprimir->click();
        QVERIFY(previa.shown().isEmpty());
        QVERIFY(currentStatusText().contains("Sub-Grupo"));
        QVERIFY(escolherNaLista(ie->cmbGrupo, "Rodas"));
        // One Yes is queued for the confirmation; the result is rptIE filtered by "Rodas" with 3
        // data rows.
        dialogos.queueAnswer(DialogAnswer::Yes);
        ie->btnImprimir->click();
        QCOMPARE(previa.shown().size(), 1);
        QCOMPARE(previa.shown()[0].name, QStringLiteral("rptIE"));
        QCOMPARE(previa.shown()[0].caption(1, "lblFormula"), QStringLiteral("Filtro:  grupo: Rodas"));
        QVERIFY(previa.shown()[0].caption(1, "lblTitulo").endsWith(" - Itens de Estoque"));
        QCOMPARE(previa.shown()[0].data.rowCount(), 3);
        fecharJanela(ie);

        auto* cp = abrirJanelaComo<frmRelCP>("frmRelCP");
        QVERIFY(cp);
        salvarImagemJanela(cp, "frmRelCP");
        // The second product option allows a single product; the list is counted while the popup
        // is open.
        cp->optProduto[1]->click();
        // Only composed items are offered.
        cp->cmbProduto->showPopup();
        QCOMPARE(cp->cmbProduto->count(), 2);
        cp->cmbProduto->hidePopup();
        QVERIFY(escolherNaLista(cp->cmbProduto, "Kit roda completa"));
        dialogos.queueAnswer(DialogAnswer::Yes);
        cp->btnImprimir->click();
        QCOMPARE(previa.shown().size(), 2);
        QCOMPARE(previa.shown()[1].name, QStringLiteral("rptCProd"));
        // The kit's tree gives its 4 rows, and the footer counts one composed product.
        QCOMPARE(previa.shown()[1].caption(4, "lblTotal"), QStringLiteral("Produtos compostos: 1"));
        QCOMPARE(previa.shown()[1].data.rowCount(), 4);
        fecharJanela(cp);
    }
};

QTEST_MAIN(TestRelatorioItens)
#include "tst_relatorioitens.moc"
