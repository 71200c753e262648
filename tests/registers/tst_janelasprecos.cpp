// The price windows driven as a clerk does: the table window's two pages,
// the table names, the copy window, the search list handing back a choice,
// and the menu's price list printed through the report (preview and PDF).
// With TARVELUNE_SCREENSHOTS naming a folder each window is saved as a picture.
#include "PrecosFixture.h"
#include "RegistersFixture.h"
#include "support/SchemaFixture.h"
#include "platform/tst_printsupport.h"

#include "common/grid/GradeLinhas.h"
#include "common/grid/ModeloGrade.h"
#include "common/messages/StatusMessage.h"
#include "common/sql/NullValues.h"
#include "common/sql/Statements.h"
#include "common/ui/WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/printing/report/RecordingReportViewer.h"
#include "platform/ui/ScriptedDialogs.h"
#include "registers/prices/PaginaPreco.h"
#include "registers/prices/ParametrosListaPrecos.h"
#include "registers/prices/RelatorioListaPrecos.h"
#include "registers/prices/frmCTpre.h"
#include "registers/prices/frmGTpre.h"
#include "registers/prices/frmLisPre.h"
#include "registers/prices/frmLisPro.h"
#include "registers/prices/frmTPreco.h"
#include "registers/services/frmServi.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace tarvelune;
using namespace tarvelune::precos;
using namespace tarvelune::test;

namespace {

// Seeds the rows every window test starts from: three products, two services and three price
// tables, the last with the key -1. The chain of && stops at the first insert that fails, so a
// false result can leave a partial seed. The services must come back with ids 1 and 2, which the
// later checks on ServicoID and on the chosen value rely on. The third product is the one the
// price list later shows as not national but imported.
bool prepararJanelas()
{
    return prepararCadastrosServico() && inserirProduto(1, "P-001", "Parafuso sextavado", 0.35)
        && inserirProduto(2, "P-002", "Porca borboleta", 0.2)
        && inserirProduto(3, "M-010", "Motor importado", 1234.5, false, true)
        && gravarServicoTeste(novoServico("AUD-1", "Auditoria contábil", 800)) == 1
        && gravarServicoTeste(novoServico("PER-1", "Perícia técnica", 1500)) == 2 && inserirTabela(1, "Varejo")
        && inserirTabela(2, "Atacado") && inserirTabela(-1, "Padrão do sistema");
}

void salvarTela(QWidget* janela, const QString& nome)
{
    // Reads the folder from the environment on each call, so setting the variable is enough to
    // collect pictures.
    const QString pasta = qEnvironmentVariable("TARVELUNE_SCREENSHOTS");
    // With no folder named it returns at once, so ordinary runs write no files.
    if (pasta.isEmpty())
        return;
    // mkpath creates the folder and any parents, and also succeeds when the folder already exists.
    QDir().mkpath(pasta);
    // Sizing the window to its contents and waiting 100 ms lets layout and painting settle before
    // grab renders it.
    janela->adjustSize();
    QTest::qWait(100);
    // The picture is named after the window, e.g. "frmTPreco" is saved as frmTPreco.png inside the
    // folder.
    janela->grab().save(QDir(pasta).filePath(nome + QStringLiteral(".png")));
}

// Flattens a price grid into "reference price" strings built from columns 0 and 2 of its model, in
// row order, e.g. "P-001 0,30". An empty model gives an empty list, so each comparison checks both
// content and order.
QStringList linhasGrade(const GradeLinhas* grade)
{
    QStringList linhas;
    for (int i = 0; i < grade->modelo()->rowCount(); ++i)
        linhas << grade->modelo()->texto(i, 0) + " " + grade->modelo()->texto(i, 2);
    return linhas;
}

} // namespace

// Each slot opens its own schema database through the macro and seeds it again, so no slot depends
// on rows left by another.
class TestJanelasPrecos : public QObject {
    Q_OBJECT

private slots:
    // Runs before every slot, resetting the register session before any window opens.
    void init() { prepararSessaoCadastros(); }

    // Both pages share the table chosen in cmbDescricao: page 0 prices products and page 1
    // services, each through its own PaginaPreco.
    void theTableWindowPricesItemsAndServices()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararJanelas());
        ScriptedDialogs dialogs;
        auto* j = abrirJanelaComo<frmTPreco>("frmTPreco");
        QVERIFY(j);
        PaginaPreco* itens = j->pagProduto;
        QCOMPARE(itens->cmbItem->objectName(), QStringLiteral("cmbProduto"));
        QCOMPARE(j->pagServico->grd->objectName(), QStringLiteral("grdServico"));

        // Without a table nothing is saved.
        QVERIFY(escolherNaLista(itens->cmbItem, "Parafuso sextavado"));
        // No table is chosen yet, so Gravar writes nothing and colours the table's label away from
        // black.
        itens->btnGravar->click();
        QCOMPARE(contar("TabelaPreco"), 0);
        QVERIFY(j->lblDescricao->palette().color(QPalette::WindowText) != QColor(Qt::black));

        QVERIFY(escolherNaLista(j->cmbDescricao, "Varejo"));
        // The item chosen from the list proposes its own value.
        QVERIFY(escolherNaLista(itens->cmbItem, "Parafuso sextavado"));
        QCOMPARE(itens->txtCodigo->text(), QStringLiteral("P-001"));
        // The product's own price, 0.35, is proposed in the Brazilian format with a comma as
        // decimal separator.
        QCOMPARE(itens->txtValor->text(), QStringLiteral("0,35"));
        itens->txtValor->setText("0,30");
        dialogs.queueAnswer(DialogAnswer::Yes);
        itens->btnGravar->click();
        QCOMPARE(dialogs.texts(), QStringList{"Confirma a gravação ?"});
        // After a confirmed save the grid shows the row, row 0 becomes the current one, and the
        // item field is emptied for the next entry.
        QCOMPARE(linhasGrade(itens->grd), QStringList{"P-001 0,30"});
        QCOMPARE(itens->linhaAtual(), 0);
        QVERIFY(itens->cmbItem->currentText().isEmpty());

        // By reference, then the same item again: refused.
        itens->txtCodigo->setText("P-001");
        itens->btnBuscarCodigo->click();
        QCOMPARE(itens->cmbItem->currentText(), QStringLiteral("Parafuso sextavado"));
        // Clearing the recorded texts lets the next check prove that the duplicate is refused
        // before any confirmation is asked.
        dialogs.clear();
        itens->btnGravar->click();
        QCOMPARE(currentStatusText().trimmed(), QStringLiteral("Registro já existe no banco de dados central."));
        QVERIFY(!dialogs.texts().contains("Confirma a gravação ?"));
        QCOMPARE(contar("TabelaPreco"), 1);

        // A double click loads the row; the changed price replaces it.
        itens->carregarLinha(0);
        QVERIFY(itens->btnExcluir->isEnabled());
        itens->txtValor->setText("0,32");
        dialogs.queueAnswer(DialogAnswer::Yes);
        itens->btnGravar->click();
        QCOMPARE(linhasGrade(itens->grd), QStringList{"P-001 0,32"});
        // ...and the next save adds a new row.
        itens->txtCodigo->setText("M-010");
        itens->btnBuscarCodigo->click();
        // 1234.5 is shown with a dot as thousands separator and two decimals.
        QCOMPARE(itens->txtValor->text(), QStringLiteral("1.234,50"));
        dialogs.queueAnswer(DialogAnswer::Yes);
        itens->btnGravar->click();
        QCOMPARE(linhasGrade(itens->grd), QStringList({"M-010 1.234,50", "P-001 0,32"}));

        // The services page: a service used in the table.
        j->tabPrecos->setCurrentIndex(1);
        PaginaPreco* servicos = j->pagServico;
        servicos->txtCodigo->setText("PER-1");
        servicos->btnBuscarCodigo->click();
        QCOMPARE(servicos->txtValor->text(), QStringLiteral("1.500,00"));
        // "1.350" is read with the dot as a thousands separator, so the stored value is 1350; the
        // query below checks it for service 2 in table 1.
        servicos->txtValor->setText("1.350");
        dialogs.queueAnswer(DialogAnswer::Yes);
        servicos->btnGravar->click();
        QCOMPARE(linhasGrade(servicos->grd), QStringList{"PER-1 1.350,00"});
        QCOMPARE(gfNuloNumero(bancoAtual().scalar(
                     SqlStatement("SELECT ValorVenda FROM TabelaPreco WHERE ServicoID = 2 AND GrupoTabelaPrecoID = 1"))),
                 1350.0);
        salvarTela(j, "frmTPreco");

        // Removing the service's price.
        servicos->carregarLinha(0);
        dialogs.queueAnswer(DialogAnswer::Yes);
        servicos->btnExcluir->click();
        // Deleting the only service price empties this page's grid, while the two product prices
        // stay in the table.
        QCOMPARE(servicos->grd->modelo()->rowCount(), 0);
        QCOMPARE(contar("TabelaPreco"), 2);
        fecharJanela(j);
    }

    void tableNamesWithANegativeKeyAreReadOnly()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararJanelas());
        // One price in Varejo (table 1, product 1) puts that table in use.
        QVERIFY(executar("INSERT INTO TabelaPreco (TabelaPrecoID, GrupoTabelaPrecoID, ProdutoID, ServicoID, ValorVenda) "
                         "VALUES (1, 1, 1, 0, 0.3)"));
        ScriptedDialogs dialogs;
        auto* j = abrirJanelaComo<frmGTpre>("frmGTpre");
        QVERIFY(j);
        QCOMPARE(j->windowTitle(), QStringLiteral("Grupo de Tabelas de Preço"));
        // The table with key -1 can be shown but is locked: both Gravar and Excluir stay disabled.
        QVERIFY(escolherNaLista(j->cmbDescricao, "Padrão do sistema"));
        QVERIFY(!j->btnGravar->isEnabled());
        QVERIFY(!j->btnExcluir->isEnabled());
        // Limpar drops the locked table, so Gravar works again for a new name.
        j->btnLimpar->click();
        QVERIFY(j->btnGravar->isEnabled());

        // A table with prices is not deleted.
        QVERIFY(escolherNaLista(j->cmbDescricao, "Varejo"));
        QVERIFY(j->btnExcluir->isEnabled());
        // Varejo keeps its id after Excluir because it still has a price.
        j->btnExcluir->click();
        QVERIFY(idPor("GrupoTabelaPreco", "GrupoTabelaPrecoID", "Descricao", "Varejo") == 1);

        // A new name: at most 30 characters.
        digitar(j->cmbDescricao, QString(31, QLatin1Char('x')));
        dialogs.queueAnswer(DialogAnswer::Yes);
        j->btnGravar->click();
        QCOMPARE(contar("GrupoTabelaPreco"), 3);
        digitar(j->cmbDescricao, "Distribuidores");
        dialogs.queueAnswer(DialogAnswer::Yes);
        j->btnGravar->click();
        QVERIFY(idPor("GrupoTabelaPreco", "GrupoTabelaPrecoID", "Descricao", "Distribuidores") > 0);
        // Typed again only so that the picture shows a name in the field.
        digitar(j->cmbDescricao, "Distribuidores");
        salvarTela(j, "frmGTpre");
        fecharJanela(j);
    }

    void theCopyWindowRefusesTheSameTableAndReportsTheSkipped()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararJanelas());
        // Varejo (1) holds product 1 at 0.3 and product 2 at 0.15; Atacado (2) already holds
        // product 1 at 0.28.
        QVERIFY(executar("INSERT INTO TabelaPreco (TabelaPrecoID, GrupoTabelaPrecoID, ProdutoID, ServicoID, ValorVenda) "
                         "VALUES (1, 1, 1, 0, 0.3), (2, 1, 2, 0, 0.15), (3, 2, 1, 0, 0.28)"));
        ScriptedDialogs dialogs;
        auto* j = abrirJanelaComo<frmCTpre>("frmCTpre");
        QVERIFY(j);
        QVERIFY(escolherNaLista(j->cmbOrigem, "Varejo"));
        QVERIFY(escolherNaLista(j->cmbDestino, "Varejo"));
        // With the same origin and destination the copy is refused on the status bar, no question
        // is asked, and the destination label is marked.
        j->btnGravar->click();
        QCOMPARE(currentStatusText().trimmed(), QStringLiteral("A tabela de destino deve ser diferente da origem."));
        QVERIFY(dialogs.texts().isEmpty());
        QVERIFY(j->lblDestino->palette().color(QPalette::WindowText) != QColor(Qt::black));

        // A typed prefix narrows the list before the full name is chosen.
        digitar(j->cmbDestino, "Ata");
        QVERIFY(escolherNaLista(j->cmbDestino, "Atacado"));
        salvarTela(j, "frmCTpre");
        dialogs.queueAnswer(DialogAnswer::Yes);
        j->btnGravar->click();
        QCOMPARE(dialogs.texts().first(), QStringLiteral("Confirma a gravação ?"));
        // Of Varejo's two prices, product 2 is copied and product 1, already in Atacado, is kept:
        // 1 copied and 1 kept. So Atacado's 0.28 stays and Atacado ends with 2 rows.
        QCOMPARE(dialogs.texts().last(),
                 QStringLiteral("Gravação efetuada com êxito. Preços copiados: 1. Já existentes na tabela de destino e "
                                "mantidos: 1."));
        QCOMPARE(gfNuloNumero(bancoAtual().scalar(
                     SqlStatement("SELECT ValorVenda FROM TabelaPreco WHERE GrupoTabelaPrecoID = 2 AND ProdutoID = 1"))),
                 0.28);
        QCOMPARE(gfNuloInteiro(bancoAtual().scalar(
                     SqlStatement("SELECT COUNT(*) FROM TabelaPreco WHERE GrupoTabelaPrecoID = 2"))),
                 qint64(2));
        // After a successful copy the origin field is emptied.
        QVERIFY(j->cmbOrigem->currentText().isEmpty());
        fecharJanela(j);
    }

    void theSearchListHandsBackTheChosenService()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararJanelas());
        ScriptedDialogs dialogs;
        // The list is opened directly through the registry, with parameters that fix it on
        // services and a callback that stores what it hands back.
        AberturaJanela abertura;
        abertura.parametros = QVariant::fromValue(ParametrosListaProdutos{kPesquisaServicos});
        QVariant escolha;
        abertura.aoEscolher = [&escolha](const QVariant& valor) { escolha = valor; };
        auto* j = qobject_cast<frmLisPro*>(WindowRegistry::instance().open("frmLisPro", abertura));
        QVERIFY(j);
        QCOMPARE(j->windowTitle(), QStringLiteral("Pesquisa de Serviços"));
        // In services mode the products option, the origin box and printing are unavailable, and
        // both seeded services are listed.
        QVERIFY(!j->optProdutos->isEnabled());
        QVERIFY(j->optServicos->isChecked());
        QVERIFY(!j->chkNacional->isEnabled());
        QVERIFY(j->btnImprimir->isHidden());
        QCOMPARE(j->modelo()->rowCount(), 2);
        // The search runs as the text is typed.
        j->txtProcurar->setText("períc");
        QCOMPARE(j->linhaAtual(), 1);
        j->txtProcurar->setText("nada disso");
        QCOMPARE(j->linhaAtual(), 1);
        salvarTela(j, "frmLisPro");
        QSignalSpy escolhidos(j, &frmLisPro::escolhido);
        // Requisitar emits escolhido once and hands the row's service id, 2, to the callback.
        j->btnRequisitar->click();
        QCOMPARE(escolhidos.size(), 1);
        QCOMPARE(escolha.toLongLong(), qint64(2));
        // Lets queued events run before the slot returns.
        QCoreApplication::processEvents();
    }

    void theServicesWindowLoadsWhatTheSearchListHandsBack()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararJanelas());
        ScriptedDialogs dialogs;
        auto* janela = abrirJanelaComo<servicos::frmServi>("frmServi");
        QVERIFY(janela);
        // The modal list is answered from inside its own event loop, once shown.
        QTimer sondagem;
        // Every 20 ms the timer looks for a visible frmLisPro, and it stops itself before clicking
        // so the list is answered only once.
        connect(&sondagem, &QTimer::timeout, &sondagem, [&sondagem] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* lista = qobject_cast<frmLisPro*>(w); lista && lista->isVisible()) {
                    sondagem.stop();
                    // Lowercase "auditoria" finds Auditoria contábil, service 1, which the window
                    // then loads together with its code.
                    lista->txtProcurar->setText("auditoria");
                    lista->btnRequisitar->click();
                }
        });
        sondagem.start(20);
        janela->btnPesquisar->click();
        QCOMPARE(janela->servicoAtual(), qint64(1));
        QCOMPARE(janela->txtCodigo->text(), QStringLiteral("AUD-1"));
        salvarTela(janela, "frmServi");
        janela->tabServico->setCurrentIndex(1);
        salvarTela(janela, "frmServi_aliquotas");
        fecharJanela(janela);
    }

    void theMenusPriceListFiltersSearchesAndPrints()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararJanelas());
        ScriptedDialogs dialogs;
        RecordingReportViewer viewer;
        // The menu's price list opens on products and hides Requisitar, since it hands nothing
        // back.
        auto* j = abrirJanelaComo<frmLisPre>("frmLisPre");
        QVERIFY(j);
        QVERIFY(j->optProdutos->isChecked());
        QVERIFY(j->btnRequisitar->isHidden());
        // Both origins from the start: every item is listed at once.
        QVERIFY(j->chkNacional->isChecked() && j->chkImportado->isChecked());
        QCOMPARE(j->modelo()->rowCount(), 3);
        // Unchecking an origin filters at once: without national items only the imported motor
        // remains, without either origin nothing remains, and checking both again restores all
        // three.
        j->chkNacional->click();
        QCOMPARE(j->modelo()->rowCount(), 1);
        j->chkImportado->click();
        QCOMPARE(j->modelo()->rowCount(), 0);
        j->chkImportado->click();
        j->chkNacional->click();
        QCOMPARE(j->modelo()->rowCount(), 3);
        // Reference mode retitles the search box; "p-002" finds P-002 despite the case, and Return
        // searches as btnProcurar does.
        j->optReferencia->setChecked(true);
        QCOMPARE(j->fraPesquisa->title(), QStringLiteral("Pesquisa por Referência"));
        j->txtProcurar->setText("p-002");
        QTest::keyClick(j->txtProcurar, Qt::Key_Return);
        QCOMPARE(j->modelo()->referencia(j->linhaAtual()), QStringLiteral("P-002"));
        // Not found: the current row stays.
        j->txtProcurar->setText("zzz");
        j->btnProcurar->click();
        QCOMPARE(j->modelo()->referencia(j->linhaAtual()), QStringLiteral("P-002"));
        salvarTela(j, "frmLisPre");

        dialogs.queueAnswer(DialogAnswer::Yes);
        // Printing asks first, then shows one report in the recording viewer. Its single page
        // carries the title, the company, the headers and the values of each item.
        j->btnImprimir->click();
        QCOMPARE(dialogs.texts(), QStringList{"Confirma a impressão do relatório?"});
        QCOMPARE(viewer.shown().size(), 1);
        const QList<QStringList> paginas = viewer.shown().first().pageTexts();
        QCOMPARE(paginas.size(), 1);
        const QStringList textos = paginas.first();
        // Each expected text must be an exact entry of the page's text list; QVERIFY2 names the
        // one that is not found.
        for (const char* esperado : {"Lista de Preços - Produtos", "Empresa de Teste Ltda", "Referência",
                                     "Valor em Reais", "Nacional", "Importado", "M-010", "Motor importado",
                                     "1.234,50", "Porca borboleta", "0,20", "Sim", "Não", "Página 1 de 1"})
            QVERIFY2(textos.contains(QString::fromUtf8(esperado)), esperado);

        // Services: the origins are emptied and disabled.
        j->optServicos->setChecked(true);
        QVERIFY(!j->chkNacional->isEnabled());
        QVERIFY(!j->chkNacional->isChecked());
        QCOMPARE(j->modelo()->rowCount(), 2);
        QCOMPARE(j->modelo()->headerData(ModeloListaPrecos::ColExtra1, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("% ISS"));
        // Back to the items, both origins again.
        j->optProdutos->setChecked(true);
        QVERIFY(j->chkNacional->isChecked() && j->chkImportado->isChecked());
        QCOMPARE(j->modelo()->rowCount(), 3);
        fecharJanela(j);
    }

    void theManyPagePriceListReadsBackFromItsPdf()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararJanelas());
        // Ids 10 to 129 give references R-0010 to R-0129 and prices i × 1.5, so item 129 costs
        // 193.5, shown as 193,50. These 120 extra items push the list past two pages.
        for (int i = 10; i < 130; ++i)
            QVERIFY(inserirProduto(i, QStringLiteral("R-%1").arg(i, 4, 10, QLatin1Char('0')),
                                   QStringLiteral("Item de teste %1").arg(i, 4, 10, QLatin1Char('0')), i * 1.5));
        ModeloListaPrecos modelo;
        // The report is built straight from a loaded model, without a window, and written to a PDF
        // that is then read back.
        QVERIFY(modelo.carregar(bancoAtual(), {ClasseLista::Produtos, true, true}));
        auto documento = documentoListaPrecos(modelo);
        QTemporaryDir pasta;
        // The PDF goes into a temporary folder removed after the slot, unless
        // TARVELUNE_SCREENSHOTS names a folder to keep it in.
        const QString destino = qEnvironmentVariable("TARVELUNE_SCREENSHOTS").isEmpty()
                                  ? pasta.filePath("lista.pdf")
                                  : QDir(qEnvironmentVariable("TARVELUNE_SCREENSHOTS")).filePath("lista_precos.pdf");
        QVERIFY(documento->writePdf(destino));
        const QStringList paginas = pdfPages(destino);
        QVERIFY2(paginas.size() >= 3, qPrintable(QString::number(paginas.size())));
        const QStringList primeira = pageLines(paginas.first());
        QCOMPARE(primeira.first(), QStringLiteral("Lista de Preços - Produtos"));
        // The footer counts every page, so the first page ends with "Página 1 de N", where N is
        // the number of pages read back.
        QVERIFY(primeira.last().endsWith(QStringLiteral("Página 1 de %1").arg(paginas.size())));
        QStringList todas;
        for (const QString& pagina : paginas)
            todas += pageLines(pagina);
        // Item 129, inserted with the default flags, reads Sim Não under Nacional and Importado;
        // the motor reads the reverse.
        QVERIFY(todas.contains("R-0129 Item de teste 0129 193,50 Sim Não"));
        QVERIFY(todas.contains("M-010 Motor importado 1.234,50 Não Sim"));
        // 595 by 842 points is the A4 page size.
        QCOMPARE(pdfPageSizes(destino).first().toSize(), QSize(595, 842));
    }
};

QTEST_MAIN(TestJanelasPrecos)
#include "tst_janelasprecos.moc"
