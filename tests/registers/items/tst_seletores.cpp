// The item pickers and discount windows, each opened from a harness window
// through the window registry: what they offer, what they refuse and the
// choice the opener receives.
#include "HarnessEscolha.h"
#include "ItensFixture.h"
#include "support/SchemaFixture.h"

#include "common/messages/StatusMessage.h"
#include "common/session/Session.h"
#include "common/sql/Statements.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedDialogs.h"
#include "registers/pattern/ListaPesquisa.h"
#include "registers/pickers/frmCoCom.h"
#include "registers/pickers/frmCoPacte.h"
#include "registers/pickers/frmDGPr.h"
#include "registers/pickers/frmDesPG.h"
#include "registers/pickers/frmDesPr.h"
#include "registers/pickers/frmPSerie.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include "common/grid/GradeLinhas.h"
#include "common/grid/ModeloGrade.h"
#include <QTreeWidget>

using namespace tarvelune;
using namespace tarvelune::cadastros;
using namespace tarvelune::test;

namespace {

// Inserts one ProdutoSerie row for the item and returns whether it succeeded, so callers can wrap
// it in QVERIFY. Production, transaction and party are passed as variants so a link can be left
// empty with nulo().
bool serie(qint64 id, qint64 produto, const QString& numero, const QVariant& producao, const QVariant& transacao,
           const QVariant& pessoa)
{
    return executar("INSERT INTO ProdutoSerie (ProdutoSerieID, ProdutoID, NumeroSerie, ProducaoID, TransacaoID, "
                    "PessoaID) VALUES (?, ?, ?, ?, ?, ?)",
                    {id, produto, numero, producao, transacao, pessoa});
}

// A null value that still carries the 64-bit integer type, bound to the nullable key columns of
// ProdutoSerie.
QVariant nulo()
{
    return QVariant(QMetaType(QMetaType::LongLong));
}

// Saves a PNG of the window only when TARVELUNE_SCREENSHOTS names a folder and the engine is
// SQLite. Otherwise it returns before showing anything. The folder is created if missing, and
// events are processed after show() so the grab holds the painted contents.
void fotografar(QWidget* janela, const QString& nome)
{
    const QString pasta = qEnvironmentVariable("TARVELUNE_SCREENSHOTS");
    if (pasta.isEmpty() || testEngine() != TestEngine::Sqlite)
        return;
    QDir().mkpath(pasta);
    janela->show();
    QCoreApplication::processEvents();
    janela->grab().save(QDir(pasta).filePath(nome + QStringLiteral(".png")));
}

} // namespace

class TestSeletores : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test function and every data row, so each case starts from a freshly
    // prepared registers session.
    void init() { prepararSessaoCadastros(); }

    // One serial number per unit sold, compared exactly.
    void theCountOfSerialNumbersIsTheQuantity_data()
    {
        // marcadas is how many serials are marked, and quantidade is the line quantity as typed.
        // nada is the expected nothing-marked flag, and aceita is whether the marks are accepted.
        QTest::addColumn<int>("marcadas");
        QTest::addColumn<QString>("quantidade");
        QTest::addColumn<bool>("nada");
        QTest::addColumn<bool>("aceita");
        QTest::newRow("nothing marked") << 0 << "2" << true << false;
        QTest::newRow("two for two") << 2 << "2,00000" << false << true;
        // "2,00001" read at the maximum number of decimals is not 2, so two marks are refused. The
        // count must match the quantity exactly, not after rounding.
        QTest::newRow("two for a fraction above") << 2 << "2,00001" << false << false;
        QTest::newRow("three for two") << 3 << "2" << false << false;
    }
    // Builds marcadas entries with ids 1..n and numbers SN-1..SN-n, then checks them against the
    // parsed quantity.
    void theCountOfSerialNumbersIsTheQuantity()
    {
        QFETCH(int, marcadas);
        QFETCH(QString, quantidade);
        QFETCH(bool, nada);
        QFETCH(bool, aceita);
        QList<SerieDisponivel> series;
        for (int i = 1; i <= marcadas; ++i) {
            SerieDisponivel serie;
            serie.id = i;
            serie.numero = QStringLiteral("SN-%1").arg(i);
            series.append(serie);
        }
        const ConferenciaSerie c = conferirSeries(series, *Quantidade::ler(quantidade, Quantidade::maxCasas));
        QCOMPARE(c.nadaMarcado, nada);
        // A refusal text exists only when something was marked and the count differs. With nothing
        // marked, there is neither a refusal nor a choice.
        QCOMPARE(c.recusa.isEmpty(), nada || aceita);
        // Chosen ids are filled only on acceptance. For "two for two" that is 2 ids; every other
        // row gets 0.
        QCOMPARE(c.escolha.ids.size(), aceita ? marcadas : 0);
    }

    void serialNumbersMatchTheLineQuantity()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararCadastrosItens());
        // Party 51 is the other client that owns SN-004.
        QVERIFY(executar("INSERT INTO Pessoa (PessoaID, Nome, UnidadeOperacionalID) VALUES (51, 'Outro', 7)"));
        QVERIFY(criarItem(1, "MOTOR", "Motor elétrico"));
        // Transactions 10 and 11 are the sales that SN-002 and SN-003 point at.
        QVERIFY(criarMovimento(10, 1, 2, 2, QDate(2024, 3, 5)));
        QVERIFY(criarMovimento(11, 1, 1, 2, QDate(2024, 3, 5)));
        // Production lot 77 starts on 1 Feb 2024. The grid shows that lot and date for serials
        // made by it.
        QVERIFY(executar("INSERT INTO Producao (ProducaoID, Lote, DataInicioPrevista, DataTerminoPrevista, "
                         "TipoProducaoID, UnidadeOperacionalID, CentroCustoID) VALUES (1, 77, ?, ?, 1, 7, 1)",
                         {QDate(2024, 2, 1), QDate(2024, 2, 10)}));
        // SN-001 is free stock from lot 77, with no sale and no owner.
        QVERIFY(serie(1, 1, "SN-001", 1, nulo(), nulo()));
        QVERIFY(serie(2, 1, "SN-002", 1, 10, 50));  // already on this sale
        QVERIFY(serie(3, 1, "SN-003", 1, 11, nulo())); // on another sale
        QVERIFY(serie(4, 1, "SN-004", 1, nulo(), 51)); // another client's
        QVERIFY(serie(5, 1, "AV-100", nulo(), nulo(), nulo())); // registered on its own
        ScriptedDialogs dialogs;
        HarnessEscolha harness;
        // The parameters are item 1, quantity 2, the description shown in panProduto, and 50 and
        // 10, which match the party and transaction already on SN-002.
        auto* j = harness.abrir<frmPSerie>(
            "frmPSerie", QVariant::fromValue(ParametrosSerie{1, Quantidade::inteiro(2), QStringLiteral("Motor elétrico"), 50, 10}));
        QVERIFY(j);
        QCOMPARE(j->windowTitle(), QStringLiteral("Controle de Séries do Item"));
        QCOMPARE(j->panProduto->text(), QStringLiteral("Motor elétrico"));
        // Three of the five serials are offered. SN-003, which is on sale 11, and SN-004, owned by
        // party 51, are left out.
        QCOMPARE(j->grdProduto->modelo()->rowCount(), 3);
        // The offered rows are AV-100, SN-001 and SN-002. Only SN-001's row carries lot 77 and its
        // start date.
        QCOMPARE(j->grdProduto->modelo()->texto(0, 4), QStringLiteral("AV-100"));
        QCOMPARE(j->grdProduto->modelo()->texto(1, 1), QStringLiteral("77"));
        QCOMPARE(j->grdProduto->modelo()->texto(1, 2), QStringLiteral("01/02/2024"));
        // SN-002 opens already marked "X" because it belongs to transaction 10 and party 50.
        QCOMPARE(j->grdProduto->modelo()->texto(2, 0), QStringLiteral("X"));
        fotografar(j, "frmPSerie");

        // One marked for a quantity of 2 is refused; the window stays.
        j->grdProduto_DblClick(2);
        j->grdProduto_DblClick(1);
        j->btnRequisitar->click();
        QCOMPARE(currentStatusText().trimmed(),
                 QStringLiteral("Total de itens selecionados não pode ser diferente da quantidade vendida."));
        QCOMPARE(harness.escolhas, 0);
        // Marking AV-100 makes two marks, so the second click delivers exactly one choice. Numbers
        // are joined by "/" and keys by ",", in grid order: AV-100 has key 5 and SN-001 has key 1.
        j->grdProduto_DblClick(0);
        j->btnRequisitar->click();
        QCOMPARE(harness.escolhas, 1);
        const EscolhaSerie escolha = harness.recebido.value<EscolhaSerie>();
        QCOMPARE(escolha.numeros, QStringLiteral("AV-100/SN-001"));
        QCOMPARE(escolha.chaves(), QStringLiteral("5,1"));
    }

    void nothingMarkedDoesNothing()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararCadastrosItens());
        QVERIFY(criarItem(1, "MOTOR", "Motor elétrico"));
        QVERIFY(serie(5, 1, "AV-100", nulo(), nulo(), nulo()));
        ScriptedDialogs dialogs;
        HarnessEscolha harness;
        // Held in a QPointer, which becomes null if the window is destroyed once it closes.
        // Quantity 1 and an empty description are enough, because nothing is marked.
        QPointer<frmPSerie> j = harness.abrir<frmPSerie>("frmPSerie", QVariant::fromValue(ParametrosSerie{1, Quantidade::inteiro(1), {}, 50, 0}));
        QVERIFY(j);
        // With no marks, Requisitar keeps the window open, raises no dialog and sends no choice.
        // Leaving with Sair sends none either.
        j->btnRequisitar->click();
        QVERIFY(j->isVisible());
        QCOMPARE(harness.escolhas, 0);
        QVERIFY(dialogs.texts().isEmpty());
        j->btnSair->click();
        QCOMPARE(harness.escolhas, 0);
    }

    void aReplacementItemIsChosenByItsReference()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararCadastrosItens());
        QVERIFY(criarItem(1, "MESA", "Mesa de pinho"));
        QVERIFY(criarItem(2, "MESA2", "Mesa de cedro"));
        QVERIFY(criarItem(3, "TAMPO", "Tampo de mesa"));
        // Items 1 (MESA) and 2 (MESA2) both accept item 3 (TAMPO) as compatible in unit 7.
        QVERIFY(executar("INSERT INTO ProdutoCompatibilidade (UnidadeOperacionalID, ProdutoCompatibilidadeID, "
                         "ProdutoOriginalID, ProdutoCompativelID) VALUES (7, 1, 1, 3)"));
        QVERIFY(executar("INSERT INTO ProdutoCompatibilidade (UnidadeOperacionalID, ProdutoCompatibilidadeID, "
                         "ProdutoOriginalID, ProdutoCompativelID) VALUES (7, 2, 2, 3)"));
        ScriptedDialogs dialogs;
        HarnessEscolha harness;
        auto* j = harness.abrir<frmCoCom>("frmCoCom");
        QVERIFY(j);
        // Typing the reference of the compatible item and pressing Enter lists the two originals
        // that accept it.
        j->txtItemCom->setText("TAMPO");
        QTest::keyClick(j->txtItemCom, Qt::Key_Return);
        QCOMPARE(j->grdCompatibilidade->modelo()->rowCount(), 2);
        QCOMPARE(j->grdCompatibilidade->modelo()->texto(0, 0), QStringLiteral("Mesa de cedro"));
        fotografar(j, "frmCoCom");
        // Emitting doubleClicked on the grid's model index picks row 1 without mouse coordinates.
        // Row 0 is Mesa de cedro, so the choice returned is MESA.
        emit j->grdCompatibilidade->doubleClicked(j->grdCompatibilidade->modelo()->index(1, 0));
        QCOMPARE(harness.escolhas, 1);
        QCOMPARE(harness.recebido.value<EscolhaCompativel>().codigo, QStringLiteral("MESA"));
    }

    void aSalesPackIsChosen()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararCadastrosItens());
        QVERIFY(criarItem(1, "P1", "Parafuso"));
        QVERIFY(criarItem(2, "P2", "Porca"));
        QVERIFY(executar("INSERT INTO PacoteVenda (PacoteVendaID, Descricao) VALUES (1, 'Kit fixação')"));
        QVERIFY(executar("INSERT INTO PacoteVenda (PacoteVendaID, Descricao) VALUES (2, 'Caixa de porcas')"));
        // Pack 1 holds 10 + 2.5 units and pack 2 holds 100. The pack grid shows the sum of its
        // item quantities.
        QVERIFY(executar("INSERT INTO PacoteVendaItem (PacoteVendaItemID, PacoteVendaID, ProdutoID, Quantidade) "
                         "VALUES (1, 1, 1, 10), (2, 1, 2, 2.5), (3, 2, 2, 100)"));
        ScriptedDialogs dialogs;
        HarnessEscolha harness;
        auto* j = harness.abrir<frmCoPacte>("frmCoPacte");
        QVERIFY(j);
        QCOMPARE(j->grdPacote->modelo()->rowCount(), 2);
        // Kit fixação is row 1, and its total 10 + 2.5 is shown as "12,50", with a comma and two
        // decimals.
        QCOMPARE(j->grdPacote->modelo()->texto(1, 0), QStringLiteral("Kit fixação"));
        QCOMPARE(j->grdPacote->modelo()->texto(1, 1), QStringLiteral("12,50"));
        j->grdPacote->selectRow(1);
        j->btnRequisitar->click();
        const EscolhaPacote escolha = harness.recebido.value<EscolhaPacote>();
        QCOMPARE(escolha.id, qint64(1));
        // The chosen text is the pack description with a leading space.
        QCOMPARE(escolha.texto, QStringLiteral(" Kit fixação"));
    }

    void theGeneralDiscountRewritesTheLines()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararCadastrosItens());
        QVERIFY(criarItem(1, "P1", "Parafuso"));
        // A single line of transaction 1 on item 1 with a unit value of 100. The remaining
        // arguments follow criarMovimento's order.
        QVERIFY(criarMovimento(1, 1, 1, 2, QDate(2024, 3, 5), 1, false, 7, 1, 100));
        ScriptedDialogs dialogs;
        HarnessEscolha harness;
        auto* j = harness.abrir<frmDesPG>("frmDesPG", QVariant::fromValue(ParametrosDescontoGeral{1, false}));
        QVERIFY(j);
        // Letters are refused with a status message before any question, and the lines stay
        // untouched.
        j->txtPercentualDesconto->setText("dez");
        j->btnGravar->click();
        QCOMPARE(currentStatusText().trimmed(),
                 QStringLiteral("O campo \"Desconto/Acrescimo Geral (%)\" precisa ser numérico."));
        // A leading "+" raises the price: 100 × 1.10 = 110 is written into ValorUnitario, and the
        // granted discount percentage on the line is zeroed.
        j->txtPercentualDesconto->setText("+10");
        dialogs.queueAnswer(DialogAnswer::Yes);
        // Enter in the percentage field saves like Gravar. The queued Yes answers the
        // confirmation.
        QTest::keyClick(j->txtPercentualDesconto, Qt::Key_Return);
        QCOMPARE(harness.recebido.value<EscolhaDescontoGeral>().transacao, qint64(1));
        QCOMPARE(bancoAtual().scalar(SqlStatement("SELECT ValorUnitario FROM TransacaoProduto")).toDouble(), 110.0);
        QCOMPARE(bancoAtual().scalar(SqlStatement("SELECT PercentualDescontoConcedido FROM TransacaoProduto")).toDouble(),
                 0.0);
    }

    void aPartysItemDiscountsAreKeptPerTable_data()
    {
        QTest::addColumn<int>("tabela");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("nomeTabela");
        // Each row pairs a discount table with the window title and the database table it writes.
        QTest::newRow("price") << int(TabelaDesconto::Produto) << "Descontos por Produto" << "DescontoClienteProduto";
        QTest::newRow("ICMS base") << int(TabelaDesconto::BaseICMS) << "Descontos na Base do ICMS por Produto"
                                   << "DescontoClienteProdutoBaseICMS";
        QTest::newRow("IPI base") << int(TabelaDesconto::BaseIPI) << "Descontos na Base do IPI por Produto"
                                  << "DescontoClienteProdutoBaseIPI";
    }
    // Opens the per-item discount window for party 50 on the row's table. It saves P1 at 7,5 once,
    // then tries the same item again.
    void aPartysItemDiscountsAreKeptPerTable()
    {
        QFETCH(int, tabela);
        QFETCH(QString, titulo);
        QFETCH(QString, nomeTabela);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararCadastrosItens());
        QVERIFY(criarItem(1, "P1", "Parafuso"));
        ScriptedDialogs dialogs;
        HarnessEscolha harness;
        auto* j = harness.abrir<frmDesPr>(
            "frmDesPr", QVariant::fromValue(ParametrosDescontoCliente{50, static_cast<TabelaDesconto>(tabela)}));
        QVERIFY(j);
        // Waits until the window is actually active before driving its buttons.
        j->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(j));
        QCOMPARE(j->windowTitle(), titulo);
        j->txtProduto->setText("P1");
        j->btnProduto->click();
        j->txtDesconto->setText("7,5");
        dialogs.queueAnswer(DialogAnswer::Yes);
        j->btnGravar->click();
        QCOMPARE(contar(nomeTabela), 1);
        QCOMPARE(j->grdProduto->modelo()->rowCount(), 1);
        // The percentage typed as "7,5" comes back in the grid as "7,50".
        QCOMPARE(j->grdProduto->modelo()->texto(0, 2), QStringLiteral("7,50"));
        if (tabela == int(TabelaDesconto::Produto))
            fotografar(j, "frmDesPr");
        // The same item again is refused.
        j->txtProduto->setText("P1");
        j->btnProduto->click();
        // No answer is queued here. The duplicate is refused with a status message and the table
        // still holds one row.
        j->txtDesconto->setText("1");
        j->btnGravar->click();
        QCOMPARE(currentStatusText().trimmed(), QStringLiteral("Registro já existe no banco de dados central."));
        QCOMPARE(contar(nomeTabela), 1);
        fecharJanela(j);
    }

    // Three items exist and party 50 already has 3% on item 2. Marking all and saving 10% adds
    // rows only for items 1 and 3.
    void theBatchAddsOnlyMissingDiscounts()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararCadastrosItens());
        for (qint64 id = 1; id <= 3; ++id)
            QVERIFY(criarItem(id, QStringLiteral("R%1").arg(id), QStringLiteral("Item %1").arg(id)));
        QVERIFY(executar("INSERT INTO DescontoClienteProduto (DescontoClienteProdutoID, ClienteID, ProdutoID, "
                         "PercentualDesconto) VALUES (1, 50, 2, 3)"));
        ScriptedDialogs dialogs;
        HarnessEscolha harness;
        auto* j = harness.abrir<frmDGPr>("frmDGPr", QVariant::fromValue(ParametrosDescontoCliente{50}));
        QVERIFY(j);
        j->btnMontar->click();
        QCOMPARE(j->lstItens->topLevelItemCount(), 3);
        j->chkMarcarTodos->click();
        j->txtDesconto->setText("10");
        dialogs.queueAnswer(DialogAnswer::Yes);
        j->btnGravar->click();
        // One existing row plus two new ones make 3. Item 2 keeps its 3%, and the status names it
        // as already discounted.
        QCOMPARE(contar("DescontoClienteProduto"), 3);
        QCOMPARE(bancoAtual().scalar(SqlStatement("SELECT PercentualDesconto FROM DescontoClienteProduto WHERE "
                                                  "ProdutoID = 2")).toDouble(), 3.0);
        QCOMPARE(currentStatusText().trimmed(), QStringLiteral("Produto 2 já possui desconto lançado."));
        fotografar(j, "frmDGPr");
        fecharJanela(j);
    }
};

// QTEST_MAIN provides main(). Because the Q_OBJECT class is declared in this .cpp, its moc output
// is included right after.
QTEST_MAIN(TestSeletores)
#include "tst_seletores.moc"
