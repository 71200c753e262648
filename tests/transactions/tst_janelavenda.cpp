// The transaction window driven as a user drives it: a whole sale with items
// priced from a price table, in a foreign currency and by hand, a service
// with retentions and a condition of three installments, saved and loaded
// back equal; the kind a transaction is found in, the transfer refused for an
// ordinary client, the lock of a printed note, the credit limit, deletion,
// the companions and the main window's entries while the window is open.
#include "JanelaVendaFixture.h"
#include "support/ContextoTeste.h"
#include "support/SchemaFixture.h"

#include "common/checks/LabelColour.h"
#include "common/grid/GradeLinhas.h"
#include "common/grid/ModeloGrade.h"
#include "common/grid/PainelLinha.h"
#include "common/messages/StatusMessage.h"
#include "common/sql/NullValues.h"
#include "common/ui/AvisoGravacoes.h"
#include "common/ui/MaskedFields.h"
#include "common/ui/NomesJanelas.h"
#include "common/ui/WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedDialogs.h"
#include "registers/pattern/ListaPesquisa.h"
#include "registers/pickers/frmPSerie.h"
#include "transactions/RegistrarTransacoes.h"
#include "transactions/pickers/frmCoHis.h"
#include "transactions/sales/GravacaoTransacao.h"
#include "transactions/sales/LeituraTransacao.h"
#include "transactions/sales/LimiteCredito.h"
#include "transactions/sales/PadroesCliente.h"
#include "transactions/sales/PaginaCabecalhoVenda.h"
#include "transactions/sales/PaginaItensVenda.h"
#include "transactions/sales/PaginaParcelasVenda.h"
#include "transactions/sales/PaginaServicosVenda.h"
#include "transactions/sales/frmCoVen.h"
#include "transactions/sales/frmEndVe.h"
#include "transactions/sales/frmHisVe.h"
#include "transactions/sales/frmTrVen.h"
#include "transactions/sales/frmVenda.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace tarvelune;
using namespace tarvelune::transacoes;
using namespace tarvelune::test;

namespace {

// Opens the sales window through the window registry in the given mode and passes a nature type
// with it. Prestacao gets 3, OutrasSaidas gets 0, and every other mode gets 2, so Venda and
// VendaPrestacao open with the same value.
frmVenda* abrirVenda(TipoMovimento modo)
{
    const qint64 natureza = modo == TipoMovimento::Prestacao ? 3 : (modo == TipoMovimento::OutrasSaidas ? 0 : 2);
    return abrirJanelaComo<frmVenda>(janelas::frmVenda,
                                     QVariant::fromValue(ParametrosMovimento{.modo = modo, .tipoNatureza = natureza}));
}

// Types into a field and presses Enter, as the user does.
void digitarEnter(QLineEdit* campo, const QString& texto)
{
    // The field takes focus first so the Return key goes to it. setText on its own finishes no
    // editing; the key click fires the field's Enter handling. processEvents then runs any work
    // that handling queued, before the caller checks the window.
    campo->setFocus();
    campo->setText(texto);
    QTest::keyClick(campo, Qt::Key_Return);
    QCoreApplication::processEvents();
}

// What to do with the modal window the next action opens, once it shows.
template <class Janela>
void quandoAbrir(std::function<void(Janela*)> acao)
{
    // The action is queued with a zero-time timer because the next step of the test blocks inside
    // the modal window's own event loop. That is where the timer fires. The call must therefore
    // come before the step that opens the window. A QVERIFY2 failure here returns only from the
    // lambda; the test function goes on and meets the watchdog.
    QTimer::singleShot(0, [acao] {
        auto* janela = qobject_cast<Janela*>(QApplication::activeModalWidget());
        QVERIFY2(janela, "the window did not open");
        acao(janela);
    });
}

// Counts the rows of a table that are tied to one transaction by TransacaoID. The table name is
// pasted into the SQL text, so only the literal names the tests pass belong here. gfNuloInteiro
// turns the scalar into a qint64.
qint64 contarLinhas(const char* tabela, qint64 transacao)
{
    return gfNuloInteiro(Database::current()->scalar(
        SqlStatement(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TransacaoID = ?").arg(QLatin1String(tabela)),
                     {transacao})));
}

// A sale of client 50 saved by the rules (a price of 100,00 for item 1).
qint64 vendaGravada(TipoTransacao tipo = TipoTransacao::Venda)
{
    // Builds and saves a sale by the saving rules directly, without the window, so a test can
    // start from a stored transaction. gravarTransacao fills the new id into t itself, which is
    // why the id is read from t and not from r.
    Transacao t = novaVenda(tipo);
    t.cabecalho.bairro = 1;
    t.cabecalho.vendedor = 60;
    t.cabecalho.serieNF = 4;
    t.cabecalho.transportador = 70;
    // A service-only transaction gets no item line. Every other kind gets item 1, at quantity 1
    // and a price of 100.
    if (tipo != TipoTransacao::Prestacao)
        t.itens << linhaItem(1, "100", "1");
    const Resultado r = gravarTransacao(contextoDeTeste(), t);
    // 0 reports a failed save. Most callers check for a positive id before using it.
    return r.ok() ? t.cabecalho.id : 0;
}

// The sales window with the sale `id` loaded; nullptr when it did not open or load.
frmVenda* vendaCarregada(qint64 id)
{
    // carregar runs only when the window opened. A window that opened but failed to load is not
    // closed here; the caller just gets nullptr.
    frmVenda* j = abrirVenda(TipoMovimento::Venda);
    return j && j->carregar(id) ? j : nullptr;
}

} // namespace

// Each test function opens its own schema database, prepares the sales window's data and installs
// ScriptedDialogs. ScriptedDialogs records every message box the window raises (text, icon and
// beeps) instead of showing it. A watchdog timer, started in init and stopped in cleanup, clears
// any modal window the test did not plan for.
class TestJanelaVenda : public QObject {
    Q_OBJECT

    QTimer m_vigia;
    // Object names of the modal windows the watchdog had to close during the current test. A
    // non-empty list fails the test in cleanup.
    QStringList m_inesperadas;

private slots:
    // Runs once for the whole class. It only wires the watchdog; the timer itself is started and
    // stopped around each test.
    void initTestCase()
    {
        // A window the test did not expect would wait for a user forever.
        m_vigia.setInterval(3000);
        connect(&m_vigia, &QTimer::timeout, this, [this] {
            // Only the active modal widget is closed on each tick, so nested unexpected windows
            // take one tick each, three seconds apart.
            if (QWidget* modal = QApplication::activeModalWidget()) {
                m_inesperadas << modal->objectName();
                modal->close();
            }
        });
    }

    void init()
    {
        // Runs before every test function and before every data row of the data-driven ones.
        prepararSessaoCadastros(2, 1);
        // Registration lets abrirJanelaComo find frmVenda and its companions by window name.
        registrarTransacoes(WindowRegistry::instance());
        // Clearing the status line makes each later currentStatusText check see only messages
        // raised by the current test.
        gfExibirMensagemStatus(QString());
        // The list is emptied before the timer starts, so a window closed in an earlier test
        // cannot fail this one.
        m_inesperadas.clear();
        m_vigia.start();
    }
    void cleanup()
    {
        m_vigia.stop();
        // The failure message names every window the watchdog closed, joined by spaces.
        QVERIFY2(m_inesperadas.isEmpty(), qPrintable(m_inesperadas.join(' ')));
    }

    // The whole sale through the window: the header from the client's
    // defaults, three item lines, a service, the installments of the
    // condition; loaded again, the window holds the same transaction.
    void aWholeSaleEnteredSavedAndLoadedAgain()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararJanelaVenda());
        // Every message box the window raises in this test is captured here, so its texts can be
        // checked later and no box waits for a click.
        ScriptedDialogs dialogs;
        frmVenda* j = abrirVenda(TipoMovimento::VendaPrestacao);
        QVERIFY(j);
        PaginaCabecalhoVenda* c = j->cabecalho;
        // Pages 1, 2 and 3 are the items, the services and the payments, the indices the test
        // switches to below. A new transaction has none of them enabled.
        for (int pagina = 1; pagina <= 3; ++pagina)
            QVERIFY(!j->tabVenda->isTabEnabled(pagina)); // new: only the header

        // Enter on the nature code looks the nature up, and the combo box shows its description.
        digitarEnter(c->txtNatureza, "5102");
        QCOMPARE(c->cmbNatureza->currentText(), QStringLiteral("Venda de mercadoria"));
        // Choosing client C50 fills the rest of the header from the client's defaults: vendor 60,
        // condition 10, the Atacado price table, the delivery address, district 1 and carrier 70.
        digitarEnter(c->txtCodigoCliente, "C50");
        QCOMPARE(c->clienteEscolhido(), qint64(50));
        QCOMPARE(c->txtCliente->text(), QStringLiteral("11.222.333/0001-81"));
        QCOMPARE(c->vendedorEscolhido(), qint64(60));
        QCOMPARE(c->condicaoEscolhida(), qint64(10));
        QCOMPARE(c->cmbTabelaPreco->currentText(), QStringLiteral("Atacado"));
        QCOMPARE(j->cabecalhoEmEdicao().logradouro, QStringLiteral("Rua das Flores"));
        QCOMPARE(j->cabecalhoEmEdicao().bairro, qint64(1));
        QCOMPARE(j->cabecalhoEmEdicao().transportador, qint64(70));
        QCOMPARE(c->txtOutros->toPlainText(),
                 QStringLiteral("Avenida Paulista, 1000 - Sala 5\nCep: 01310-100 - Centro/SP"));
        salvarImagemJanela(j, "frmVenda_VS_cabecalho");

        // The first save writes only the header and assigns its id. The line pages are enabled
        // only after that, so lines always belong to a stored transaction.
        QTest::mouseClick(j->btnGravar, Qt::LeftButton);
        const qint64 id = j->transacao().cabecalho.id;
        // If the id is missing, the failure message carries the status line and every box text,
        // showing why the save was refused.
        QVERIFY2(id > 0, qPrintable(currentStatusText() + dialogs.texts().join('|')));
        QCOMPARE(currentStatusText().trimmed(), QStringLiteral("Gravação efetuada com êxito."));
        QCOMPARE(c->txtNumero->text(), QString::number(id));
        for (int pagina = 1; pagina <= 3; ++pagina)
            QVERIFY(j->tabVenda->isTabEnabled(pagina));

        // Item 1 from the price table.
        j->tabVenda->setCurrentIndex(1);
        PaginaItensVenda* i = j->itens;
        // P1 comes from the price table. The original price and the editable price both show
        // 12,5000 with four decimals, and the IPI field shows 10,00.
        digitarEnter(i->txtProduto, "P1");
        QCOMPARE(i->panValorOriginalProduto->text(), QStringLiteral("12,5000"));
        QCOMPARE(i->txtValorProduto->text(), QStringLiteral("12,5000"));
        QCOMPARE(i->txtBaseIPI->text(), QStringLiteral("10,00"));
        QCOMPARE(i->txtBaseICMS->text(), QStringLiteral("18,0000"));
        // Enter on the quantity saves the item line, so transacao() grows by one line each time.
        digitarEnter(i->txtQuantidade, "2");
        QCOMPARE(j->transacao().itens.size(), 1);

        // Item 2 priced in dollars at the day's rate.
        digitarEnter(i->txtProduto, "P2");
        // Choosing another currency makes the unit price the currency value times the rate. 2,00 ×
        // 5,1 gives 10,20, and 3 units give the 30,60 in the total below.
        i->optOutras->click();
        QVERIFY(escolherNaLista(i->cmbMoeda, "Dólar Americano"));
        QCOMPARE(i->txtValorMoeda->text(), QStringLiteral("2,00"));
        i->txtCotacao->setText("5,1");
        i->txtDataCotacao->definirData(QDate(2024, 3, 10));
        salvarImagemJanela(j, "frmVenda_VS_itens");
        digitarEnter(i->txtQuantidade, "3");
        QCOMPARE(j->transacao().itens.size(), 2);

        // Item 3 is in no table: the price is typed.
        digitarEnter(i->txtProduto, "P3");
        // With no table price the original price stays 0,0000. The typed 1,50 × 10 gives the
        // line's 15,00.
        QCOMPARE(i->panValorOriginalProduto->text(), QStringLiteral("0,0000"));
        i->txtValorProduto->setText("1,50");
        digitarEnter(i->txtQuantidade, "10");
        QCOMPARE(j->transacao().itens.size(), 3);
        QCOMPARE(i->grdProduto->model()->rowCount(), 3);

        // The service, from the table, retaining ISS, IRRF and INSS.
        j->tabVenda->setCurrentIndex(2);
        PaginaServicosVenda* s = j->servicos;
        // S1 comes from the service table at 100,00 with 5,00 % ISS. Ten units make 1.000,00, and
        // 5 % of that is the 50,00 of ISS retained.
        digitarEnter(s->txtServico, "S1");
        QCOMPARE(s->txtValorServico->text(), QStringLiteral("100,00"));
        QCOMPARE(s->txtPercentualISS->text(), QStringLiteral("5,00"));
        s->txtComplemento->setText("Instalação no local");
        digitarEnter(s->txtQuantidadeServico, "10");
        salvarImagemJanela(j, "frmVenda_VS_servicos");
        // On failure the message shows every box text and the status line, since a refused service
        // line is reported there.
        QVERIFY2(j->transacao().servicos.size() == 1, qPrintable(dialogs.texts().join('|') + currentStatusText()));

        const Transacao& t = j->transacao();
        // Item 1 is 2 × 12,50 = 25,00. The IPI of 2,50 is 10 % of that, matching the 10,00 in the
        // IPI field.
        QCOMPARE(t.itens.at(0).valorItemOriginal.formatar(), QStringLiteral("12,50"));
        QCOMPARE(t.itens.at(0).valorIPI.formatar(), QStringLiteral("2,50"));
        QVERIFY(t.itens.at(1).moeda.has_value());
        // Quantidade::de(1020, 2) is 10,20: the 2,00 dollars at the rate of 5,1.
        QCOMPARE(t.itens.at(1).valorUnitario, Quantidade::de(1020, 2));
        QCOMPARE(t.itens.at(2).subtotal().formatar(), QStringLiteral("15,00"));
        // 25,00 + IPI 2,50 + 30,60 + 15,00 + services 1.000,00.
        QCOMPARE(t.cabecalho.totais.transacao.formatar(), QStringLiteral("1.073,10"));
        // The retentions are kept apart in the totals; the transaction total of 1.073,10 does not
        // subtract them.
        QCOMPARE(t.cabecalho.totais.issRetido.formatar(), QStringLiteral("50,00"));
        QCOMPARE(t.cabecalho.totais.irrfRetido.formatar(), QStringLiteral("15,00"));
        QCOMPARE(t.cabecalho.totais.inssRetido.formatar(), QStringLiteral("110,00"));
        QCOMPARE(c->panTotalTransacao->text(), QStringLiteral("1.073,10"));
        // Condition 10 splits the total into three installments. The check is on their sum, which
        // must equal the transaction total exactly.
        QCOMPARE(t.parcelas.size(), 3);
        Dinheiro soma;
        for (const Parcela& p : t.parcelas)
            soma += p.valor;
        QCOMPARE(soma.formatar(), QStringLiteral("1.073,10"));
        // The payments grid shows one row per installment, and its total panel shows the same sum.
        QCOMPARE(j->pagamentos->grdPagamento->model()->rowCount(), 3);
        QCOMPARE(j->pagamentos->panTotalPagamentos->text(), QStringLiteral("1.073,10"));
        j->tabVenda->setCurrentIndex(3);
        salvarImagemJanela(j, "frmVenda_VS_pagamentos");

        // Loaded again: the same transaction, as the rows hold it.
        const Transacao gravada = j->transacao();
        // Limpar returns the window to a new transaction with id 0.
        QTest::mouseClick(j->btnLimpar, Qt::LeftButton);
        QCOMPARE(j->transacao().cabecalho.id, qint64(0));
        // Typing the number and pressing Enter loads the stored transaction back into the window.
        digitarEnter(c->txtNumero, QString::number(id));
        // Two comparisons: one against the copy taken before clearing, one against a fresh read
        // straight from the database. Together they show that the window holds exactly what was
        // written.
        QCOMPARE(j->transacao(), gravada);
        QCOMPARE(j->transacao(), lerTransacao(db.db(), id)->value());
        QCOMPARE(c->clienteEscolhido(), qint64(50));
        QCOMPARE(c->condicaoEscolhida(), qint64(10));
        QCOMPARE(j->itens->grdProduto->model()->rowCount(), 3);
        QCOMPARE(j->servicos->grdServico->model()->rowCount(), 1);
        // Each of the three installments is stored as one Lancamento row of the transaction.
        QCOMPARE(contarLinhas("Lancamento", id), 3);
        fecharJanela(j);
    }

    // A transaction is found only by the window of its kind.
    void theKindFilter()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararJanelaVenda());
        ScriptedDialogs dialogs;
        const qint64 id = vendaGravada();
        QVERIFY(id > 0);
        // In Prestacao mode the window hides the items page, shows the services page and hides the
        // keys label of the header.
        frmVenda* servicos = abrirVenda(TipoMovimento::Prestacao);
        QVERIFY(servicos);
        QVERIFY(!servicos->tabVenda->isTabVisible(1));
        QVERIFY(servicos->tabVenda->isTabVisible(2));
        QVERIFY(!servicos->cabecalho->lblTeclas->isVisibleTo(servicos));
        salvarImagemJanela(servicos, "frmVenda_S");
        // The Venda saved above is not found by a service window. The status line reports it
        // missing, the number label turns the invalid colour and the window stays on a new
        // transaction.
        QVERIFY(!servicos->carregar(id));
        QCOMPARE(currentStatusText().trimmed(),
                 QStringLiteral("A Transação número %1 não existe no Banco de Dados.").arg(id));
        QCOMPARE(corRotulo(servicos->cabecalho->lblNumero).rgb(), kCorRotuloInvalido);
        QCOMPARE(servicos->transacao().cabecalho.id, qint64(0));
        fecharJanela(servicos);

        // The sale window shows the items page and hides the services page, the reverse of the
        // service window.
        frmVenda* vendas = abrirVenda(TipoMovimento::Venda);
        QVERIFY(vendas);
        QVERIFY(vendas->tabVenda->isTabVisible(1));
        QVERIFY(!vendas->tabVenda->isTabVisible(2));
        digitarEnter(vendas->cabecalho->txtNumero, QString::number(id));
        QCOMPARE(vendas->transacao().cabecalho.id, id);
        // vendaGravada stored one item line, and the grid shows exactly that one.
        QCOMPARE(vendas->itens->grdProduto->model()->rowCount(), 1);
        // The lists show the stored choices and still offer every other one.
        QCOMPARE(vendas->cabecalho->tipoPagamentoEscolhido(), qint64(1));
        QCOMPARE(vendas->cabecalho->condicaoEscolhida(), qint64(10));
        QVERIFY(vendas->cabecalho->cmbTipoPagamento->count() > 5);
        salvarImagemJanela(vendas, "frmVenda_V");
        fecharJanela(vendas);

        // OutrasSaidas is the mode that opens with nature type 0.
        frmVenda* outras = abrirVenda(TipoMovimento::OutrasSaidas);
        QVERIFY(outras);
        // Other exits find only the natures that leave stock alone.
        digitarEnter(outras->cabecalho->txtNatureza, "5102");
        // 5102 exists, since the sale windows found it, but not for this mode. The combo box stays
        // empty and the status line reports the code missing.
        QCOMPARE(outras->cabecalho->cmbNatureza->currentText(), QString());
        QCOMPARE(currentStatusText().trimmed(),
                 QStringLiteral("O Conteúdo de CFOP/Natureza de Operação não existe no Banco de Dados."));
        digitarEnter(outras->cabecalho->txtNatureza, "5949");
        QCOMPARE(outras->cabecalho->cmbNatureza->currentText(), QStringLiteral("Remessa simbólica"));
        salvarImagemJanela(outras, "frmVenda_OV");
        fecharJanela(outras);
    }

    // F11 transfers only to an operational unit; an ordinary client is refused.
    void transferRefusedForAnOrdinaryClient()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararJanelaVenda());
        ScriptedDialogs dialogs;
        const qint64 id = vendaGravada();
        frmVenda* j = vendaCarregada(id);
        QVERIFY(j);
        // F11 on a header field starts the transfer. Client 50 is not an operational unit, so a
        // box with kClienteNaoUnidade refuses it.
        QTest::keyClick(j->cabecalho->txtNatureza, Qt::Key_F11);
        QVERIFY(dialogs.last().has_value());
        QCOMPARE(dialogs.last()->text, QString::fromUtf8(kClienteNaoUnidade));
        // ehUnidadeOperacional accepts 7 and -2 and rejects -1 and the ordinary client 50.
        QVERIFY(ehUnidadeOperacional(7));
        QVERIFY(ehUnidadeOperacional(-2));
        QVERIFY(!ehUnidadeOperacional(-1));
        QVERIFY(!ehUnidadeOperacional(50));
        fecharJanela(j);
    }

    // F2: a standard observation is added to the other information.
    void anObservationAddedWithF2()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararJanelaVenda());
        ScriptedDialogs dialogs;
        // A Historico row whose observation is the text F2 should add.
        QVERIFY(executar("INSERT INTO Historico (HistoricoID, Descricao, Observacao, UnidadeOperacionalID, "
                         "DadosIVAICMS) VALUES (1, 'Entrega', 'Entregar pela manhã', 7, 0)"));
        frmVenda* j = vendaCarregada(vendaGravada());
        QVERIFY(j);
        j->cabecalho->txtOutros->setPlainText("Portão azul");
        // F2 opens the history picker modally, so its action is queued first. It selects row 0 and
        // requests it.
        quandoAbrir<frmCoHis>([](frmCoHis* h) {
            h->grdVenda_Click(0);
            QTest::mouseClick(h->btnRequisitar, Qt::LeftButton);
        });
        QTest::keyClick(j->cabecalho->txtNatureza, Qt::Key_F2);
        // The observation is appended to the text already typed, on a new line.
        QCOMPARE(j->cabecalho->txtOutros->toPlainText(), QStringLiteral("Portão azul\nEntregar pela manhã"));
        fecharJanela(j);
    }

    // An item with serial numbers: saving its line opens the picker; left
    // without a choice the line is not saved; with as many as the quantity
    // they are tied to the sale, shown on the line and written in the other
    // information.
    void serialNumbersPickedForAnItemLine()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararJanelaVenda());
        ScriptedDialogs dialogs;
        // Three serial numbers that the picker lists for P2.
        QVERIFY(executar("INSERT INTO ProdutoSerie (ProdutoSerieID, ProdutoID, NumeroSerie) VALUES "
                         "(1, 2, 'A-1'), (2, 2, 'A-2'), (3, 2, 'A-3')"));
        const qint64 id = vendaGravada();
        frmVenda* j = vendaCarregada(id);
        QVERIFY(j);
        j->tabVenda->setCurrentIndex(1);
        PaginaItensVenda* i = j->itens;

        digitarEnter(i->txtProduto, "P2");
        // First attempt: the picker is left with Sair and nothing chosen. The item line is not
        // saved, and no serial row is tied to the sale.
        quandoAbrir<cadastros::frmPSerie>([](cadastros::frmPSerie* p) {
            QCOMPARE(p->series->rowCount(), 3);
            QTest::mouseClick(p->btnSair, Qt::LeftButton);
        });
        digitarEnter(i->txtQuantidade, "2");
        QCOMPARE(j->transacao().itens.size(), 1);
        QCOMPARE(contarLinhas("ProdutoSerie", id), 0);

        // Second attempt: rows 0 and 2 are double-clicked, A-1 and A-3, as many as the quantity of
        // 2, and then requested.
        quandoAbrir<cadastros::frmPSerie>([](cadastros::frmPSerie* p) {
            p->grdProduto_DblClick(0);
            p->grdProduto_DblClick(2);
            QTest::mouseClick(p->btnRequisitar, Qt::LeftButton);
        });
        digitarEnter(i->txtQuantidade, "2");
        QCOMPARE(j->transacao().itens.size(), 2);
        // Both chosen serials are now tied to the transaction in ProdutoSerie.
        QCOMPARE(contarLinhas("ProdutoSerie", id), 2);
        QCOMPARE(j->transacao().itens[1].series,
                 (QList<SerieLinha>{{1, QStringLiteral("A-1")}, {3, QStringLiteral("A-3")}}));
        // The serials are joined with '/' after the product code and appended to the other
        // information. The failure message shows the whole text.
        QVERIFY2(j->cabecalho->txtOutros->toPlainText().endsWith("Produto: P2 - Número de Série: A-1/A-3"),
                 qPrintable(j->cabecalho->txtOutros->toPlainText()));
        // The appended text is also what was stored, not only what the window shows.
        const Lido<std::optional<Transacao>> gravada = lerTransacao(db.db(), id);
        QVERIFY(gravada && gravada->has_value());
        QVERIFY((*gravada)->cabecalho.outrasInformacoes.endsWith("Produto: P2 - Número de Série: A-1/A-3"));

        // The line loaded again shows its serial numbers.
        i->carregarLinha(1);
        QCOMPARE(i->txtNumeroSerie->text(), QStringLiteral("A-1/A-3"));
        fecharJanela(j);
    }

    // F12: a surcharge over every item line, then the totals and the
    // installments follow the new prices.
    void generalSurchargeRecalculatesTheSale()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararJanelaVenda());
        ScriptedDialogs dialogs;
        const qint64 id = vendaGravada();
        frmVenda* j = vendaCarregada(id);
        QVERIFY(j);
        // The stored sale is 100,00 plus IPI 10,00.
        QCOMPARE(j->transacao().cabecalho.totais.transacao.formatar(), QStringLiteral("110,00"));
        // F12 opens a plain QDialog, whose fields are found by object name. The leading plus in
        // "+10" makes it a 10 % surcharge.
        quandoAbrir<QDialog>([](QDialog* d) {
            auto* percentual = d->findChild<QLineEdit*>(QStringLiteral("txtPercentualDesconto"));
            QVERIFY(percentual);
            percentual->setText("+10");
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("btnGravar")), Qt::LeftButton);
        });
        QTest::keyClick(j->cabecalho->txtNatureza, Qt::Key_F12);
        const Transacao& t = j->transacao();
        // 100 × 1,10 = 110. Every item line gets the new unit price.
        QCOMPARE(t.itens.at(0).valorUnitario, Quantidade::inteiro(110));
        // 110,00 + IPI 11,00, in three installments.
        QCOMPARE(t.cabecalho.totais.transacao.formatar(), QStringLiteral("121,00"));
        QCOMPARE(j->cabecalho->panTotalTransacao->text(), QStringLiteral("121,00"));
        Dinheiro soma;
        for (const Parcela& p : t.parcelas)
            soma += p.valor;
        QCOMPARE(soma.formatar(), QStringLiteral("121,00"));
        // The recalculated lines, totals and installments are also written: the window equals a
        // fresh read.
        QCOMPARE(t, lerTransacao(db.db(), id)->value());
        fecharJanela(j);
    }

    // The items page keeps what the rules compute: a typed discount rounds
    // the price once (99,90 less 4,95 % is 94,95495: 94,95), and the Simples
    // ICMS percentage keeps its fifth decimal shown and read back.
    void theDiscountAndTheSimplesRateOnTheItemsPage_data()
    {
        // simples is written unquoted into Configuracao.PercentualICMS, so it uses a dot. The
        // other columns are texts in the window's comma format.
        QTest::addColumn<QString>("simples");
        QTest::addColumn<QString>("desconto");
        QTest::addColumn<QString>("precoMostrado");
        QTest::addColumn<QString>("aliquotaMostrada");
        QTest::addColumn<QString>("aliquotaGravada");
        // 99,90 × 4,95 % = 4,94505, so the price is 94,95495, rounded once to 94,95 and shown with
        // four decimals. The Simples rate shows all five of its decimals.
        QTest::newRow("4,95 % off 99,90, Simples 1,23456 %") << "1.23456" << "4,95" << "94,9500" << "1,23456"
                                                            << "1,23456";
        // 99,90 × 12,5 % = 12,4875, so the price is 87,4125 and rounds to 87,41. A whole rate of 2
        // shows with four decimals and is stored with five.
        QTest::newRow("12,5 % off 99,90, Simples 2 %") << "2" << "12,5" << "87,4100" << "2,0000" << "2,00000";
        // With -1 in the configuration, the page shows the 18,0000 rate also seen for P1 instead
        // of a Simples rate.
        QTest::newRow("no discount, state rate") << "-1" << "0" << "99,9000" << "18,0000" << "18,00000";
    }
    void theDiscountAndTheSimplesRateOnTheItemsPage()
    {
        QFETCH(QString, simples);
        QFETCH(QString, desconto);
        QFETCH(QString, precoMostrado);
        QFETCH(QString, aliquotaMostrada);
        QFETCH(QString, aliquotaGravada);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararJanelaVenda());
        ScriptedDialogs dialogs;
        const qint64 id = vendaGravada();
        // P3 gets a price so that the discount has something to work on. This happens after
        // vendaGravada, so the stored sale keeps its 100,00 line.
        QVERIFY(executar("UPDATE Produto SET ValorReais = 99.9 WHERE ProdutoID = 3"));
        QVERIFY(executar(QStringLiteral("UPDATE Configuracao SET PercentualICMS = %1").arg(simples)));
        frmVenda* j = vendaCarregada(id);
        QVERIFY(j);
        j->tabVenda->setCurrentIndex(1);
        PaginaItensVenda* i = j->itens;
        digitarEnter(i->txtProduto, "P3");
        QCOMPARE(i->panValorOriginalProduto->text(), QStringLiteral("99,9000"));
        QCOMPARE(i->txtBaseICMS->text(), aliquotaMostrada);
        // Leaving the discount field.
        i->txtPercentualDesconto->setText(desconto);
        // Emitting editingFinished runs the discount handler without moving focus. The price field
        // already shows the rounded result before the line is saved.
        emit i->txtPercentualDesconto->editingFinished();
        QCOMPARE(i->txtValorProduto->text(), precoMostrado);
        digitarEnter(i->txtQuantidade, "1");
        QCOMPARE(j->transacao().itens.size(), 2);
        const LinhaItem& l = j->transacao().itens.at(1);
        // comCasas(4) puts the stored unit price in the same four-decimal form the field shows.
        QCOMPARE(l.valorUnitario.comCasas(4).formatar(), precoMostrado);
        QCOMPARE(l.tributacao.aliquotaICMS.comCasas(5).formatar(), aliquotaGravada);
        const Transacao lida = lerTransacao(db.db(), id)->value();
        // The rate read from the database keeps the same five decimals as the one in memory.
        QCOMPARE(lida.itens.at(1).tributacao.aliquotaICMS.comCasas(5).formatar(), aliquotaGravada);
        fecharJanela(j);
    }

    // A line beyond what the unit's note model takes is refused in a box.
    void theLimitOfItemLines()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararJanelaVenda());
        ScriptedDialogs dialogs;
        const qint64 id = vendaGravada();
        // A note model for unit 7 that takes one item. The stored sale already has one line, so
        // the next line is over the limit.
        QVERIFY(executar("INSERT INTO ModeloNotaUnidadeOperacional (ModeloNotaUnidadeOperacionalID, "
                         "UnidadeOperacionalID, TipoNotaID, ModeloNFID, NumeroMaximoItens) VALUES (1, 7, 1, 1, 1)"));
        frmVenda* j = vendaCarregada(id);
        QVERIFY(j);
        j->tabVenda->setCurrentIndex(1);
        digitarEnter(j->itens->txtProduto, "P2");
        digitarEnter(j->itens->txtQuantidade, "1");
        QVERIFY(dialogs.last().has_value());
        QCOMPARE(dialogs.last()->text, QStringLiteral("Limite máximo de itens por venda é de 1"));
        // The refusal is an error box. Neither the transaction in memory nor the TransacaoProduto
        // table gains a line.
        QCOMPARE(dialogs.last()->icon, DialogIcon::Error);
        QCOMPARE(j->transacao().itens.size(), 1);
        QCOMPARE(contarLinhas("TransacaoProduto", id), 1);
        fecharJanela(j);
    }

    // A printed note freezes the lines and the installments of a sale and its
    // deletion; the header can still be saved.
    void thePrintedNoteLocksTheLines()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararJanelaVenda());
        ScriptedDialogs dialogs;
        const qint64 id = vendaGravada();
        // A note row for the sale. Loading the transaction then shows its number and disables the
        // deletion and the line saves of the items and the payments.
        QVERIFY(executar("INSERT INTO NotaFiscal (NotaFiscalID, TransacaoID, NumeroNota, UnidadeOperacionalID) "
                         "VALUES (1, ?, '123', 7)",
                         {id}));
        frmVenda* j = vendaCarregada(id);
        QVERIFY(j);
        QCOMPARE(j->cabecalho->txtNumeroNota->text(), QStringLiteral("123"));
        QVERIFY(!j->btnExcluir->isEnabled());
        QVERIFY(!j->itens->panProduto->btnGravar->isEnabled());
        QVERIFY(!j->pagamentos->panPagamento->btnGravar->isEnabled());
        GradeLinhas* grade = j->itens->grdProduto;
        j->tabVenda->setCurrentIndex(1);
        // Clicking a cell of row 0 selects that line in the page, yet its line delete button stays
        // disabled.
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(grade->model()->index(0, 1)).center());
        QCOMPARE(j->itens->linhaAtual(), 0);
        QVERIFY(!j->itens->panProduto->btnExcluir->isEnabled());
        // Only the header save stays enabled. The changed other information is saved, and the item
        // lines stay as they were.
        QVERIFY(j->btnGravar->isEnabled());
        j->cabecalho->txtOutros->setPlainText("Entregar pela manhã");
        QTest::mouseClick(j->btnGravar, Qt::LeftButton);
        QCOMPARE(currentStatusText().trimmed(), QStringLiteral("Gravação efetuada com êxito."));
        QCOMPARE(j->transacao().cabecalho.outrasInformacoes, QStringLiteral("Entregar pela manhã"));
        QCOMPARE(contarLinhas("TransacaoProduto", id), 1);
        fecharJanela(j);
    }

    // A client whose blocked limit is used up: the save is refused in a box
    // and nothing is written.
    void theCreditLimitRefusesTheSave()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararJanelaVenda());
        ScriptedDialogs dialogs;
        // A limit of 1000 that blocks once it is used up.
        QVERIFY(executar("UPDATE Pessoa SET LimiteCredito = 1000, BloquearLimiteCredito = 1 WHERE PessoaID = 50"));
        // An open entry of 999,50 owed by client 50 leaves 0,50 of the limit, and that refuses the
        // save.
        QVERIFY(executar("INSERT INTO Lancamento (LancamentoID, SituacaoID, SensoLancamentoID, PessoaID, "
                         "ValorOriginal, ValorOriginalSaldo, UnidadeOperacionalID) VALUES (900, 5, 1, 50, 999.5, "
                         "999.5, 7)"));
        frmVenda* j = abrirVenda(TipoMovimento::Venda);
        QVERIFY(j);
        digitarEnter(j->cabecalho->txtNatureza, "5102");
        digitarEnter(j->cabecalho->txtCodigoCliente, "C50");
        QTest::mouseClick(j->btnGravar, Qt::LeftButton);
        QVERIFY(dialogs.last().has_value());
        QCOMPARE(dialogs.last()->text, mensagemLimiteCredito());
        QCOMPARE(dialogs.last()->icon, DialogIcon::Error);
        QCOMPARE(j->transacao().cabecalho.id, qint64(0));
        // The refusal writes no Transacao row at all, not even the header.
        QCOMPARE(gfNuloInteiro(db.db().scalar(SqlStatement("SELECT COUNT(*) FROM Transacao"))), qint64(0));

        // With 999,00 owed, 1,00 is left: accepted.
        QVERIFY(executar("UPDATE Lancamento SET ValorOriginalSaldo = 999 WHERE LancamentoID = 900"));
        QTest::mouseClick(j->btnGravar, Qt::LeftButton);
        QVERIFY(j->transacao().cabecalho.id > 0);
        fecharJanela(j);
    }

    // A client whose commercial address has no reference point: the save
    // stops and the address window opens.
    void anIncompleteAddressOpensTheAddressWindow()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararJanelaVenda());
        ScriptedDialogs dialogs;
        // The reference point of the address is cleared, so the client's address is incomplete
        // when the header is saved.
        QVERIFY(executar("UPDATE PessoaEndereco SET PontoDeReferencia = NULL WHERE PessoaEnderecoID = 1"));
        frmVenda* j = abrirVenda(TipoMovimento::Venda);
        QVERIFY(j);
        digitarEnter(j->cabecalho->txtNatureza, "5102");
        digitarEnter(j->cabecalho->txtCodigoCliente, "C50");
        bool abriu = false;
        // The save opens the address window modally. Closing it without continuing leaves the sale
        // unsaved.
        quandoAbrir<frmEndVe>([&abriu](frmEndVe* e) {
            abriu = true;
            e->close();
        });
        QTest::mouseClick(j->btnGravar, Qt::LeftButton);
        QVERIFY(abriu);
        // The address exists: the message names the field that is empty.
        QCOMPARE(currentStatusText().trimmed(),
                 QStringLiteral("O campo \"Ponto Ref\" do endereço de entrega não está preenchido."));
        // The refusal beeps once, besides the status message.
        QCOMPARE(dialogs.beeps(), 1);
        QCOMPARE(j->transacao().cabecalho.id, qint64(0));
        fecharJanela(j);
    }

    // With the free condition the installments are typed on the payments
    // page; two on one due date are refused.
    void typedInstallmentsOfTheFreeCondition()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararJanelaVenda());
        ScriptedDialogs dialogs;
        // Condition -1 on the client marks the free condition, under which installments are typed.
        QVERIFY(executar("UPDATE PessoaCliente SET CondicaoPagamentoID = -1 WHERE PessoaID = 50"));
        const qint64 id = vendaGravada();
        // The stored sale gets the same condition, and its generated installments are removed, so
        // the payments page starts empty.
        QVERIFY(executar("UPDATE Transacao SET CondicaoPagamentoID = -1 WHERE TransacaoID = ?", {id}));
        QVERIFY(executar("DELETE FROM Lancamento WHERE TransacaoID = ?", {id}));
        frmVenda* j = vendaCarregada(id);
        QVERIFY(j);
        PaginaParcelasVenda* p = j->pagamentos;
        // Under the free condition the installment save button is enabled.
        QVERIFY(p->panPagamento->btnGravar->isEnabled());
        j->tabVenda->setCurrentIndex(3);
        p->txtDataEmissao->definirData(QDate(2024, 3, 10));
        p->txtDataVencimento->definirData(QDate(2024, 4, 10));
        p->txtValorOriginal->setText("60,00");
        // Enter on the document number saves the typed installment, which is numbered 1.
        digitarEnter(p->txtNumeroDocumento, "D-1");
        QCOMPARE(j->transacao().parcelas.size(), 1);
        QCOMPARE(j->transacao().parcelas.first().numero, 1);
        QCOMPARE(contarLinhas("Lancamento", id), 1);

        // A second installment with the same due date is refused. The status line reports a
        // duplicate, and the due-date label turns the invalid colour.
        p->txtDataEmissao->definirData(QDate(2024, 3, 10));
        p->txtDataVencimento->definirData(QDate(2024, 4, 10));
        p->txtValorOriginal->setText("50,00");
        digitarEnter(p->txtNumeroDocumento, "D-2");
        QCOMPARE(currentStatusText().trimmed(), QStringLiteral("Registro já existe no banco de dados central."));
        QCOMPARE(corRotulo(p->lblDataVencimento).rgb(), kCorRotuloInvalido);
        QCOMPARE(contarLinhas("Lancamento", id), 1);
        fecharJanela(j);
    }

    // A typed installment of a sale whose nature has no account plan is
    // written with none, and the user is told so in a box; with a plan,
    // nothing is told.
    void aTypedInstallmentOfANatureWithoutAccountPlan_data()
    {
        QTest::addColumn<bool>("comPlano");
        QTest::newRow("sem plano de contas") << false;
        QTest::newRow("com plano de contas") << true;
    }
    void aTypedInstallmentOfANatureWithoutAccountPlan()
    {
        QFETCH(bool, comPlano);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararJanelaVenda());
        ScriptedDialogs dialogs;
        QVERIFY(executar("UPDATE PessoaCliente SET CondicaoPagamentoID = -1 WHERE PessoaID = 50"));
        const qint64 id = vendaGravada();
        QVERIFY(executar("UPDATE Transacao SET CondicaoPagamentoID = -1 WHERE TransacaoID = ?", {id}));
        QVERIFY(executar("DELETE FROM Lancamento WHERE TransacaoID = ?", {id}));
        // The nature the stored sale was saved with; its account plan is set by the data row.
        const qint64 natureza = gfNuloInteiro(db.db().scalar(
            SqlStatement("SELECT NaturezaID FROM Transacao WHERE TransacaoID = ?", {id})));
        QVERIFY(executar(comPlano ? "UPDATE Natureza SET PlanoContaID = 4 WHERE NaturezaID = ?"
                                  : "UPDATE Natureza SET PlanoContaID = NULL WHERE NaturezaID = ?",
                         {natureza}));
        // The description is trimmed because the expected message has exactly one space on each
        // side of it.
        const QString descricao = gfNuloTexto(db.db().scalar(
            SqlStatement("SELECT Descricao FROM Natureza WHERE NaturezaID = ?", {natureza}))).trimmed();
        frmVenda* j = vendaCarregada(id);
        QVERIFY(j);
        PaginaParcelasVenda* p = j->pagamentos;
        j->tabVenda->setCurrentIndex(3);
        p->txtDataEmissao->definirData(QDate(2024, 3, 10));
        p->txtDataVencimento->definirData(QDate(2024, 4, 10));
        p->txtValorOriginal->setText("60,00");
        digitarEnter(p->txtNumeroDocumento, "D-1");
        QCOMPARE(contarLinhas("Lancamento", id), 1);
        const QString aviso = QStringLiteral("A Natureza ") + descricao
                              + QStringLiteral(" não possui um Plano de Contas associado.");
        // The box appears only when the nature has no plan.
        QCOMPARE(dialogs.texts().contains(aviso), !comPlano);
        // A NULL plan reads as 0 through gfNuloInteiro. With a plan, the installment carries plan
        // 4.
        QCOMPARE(gfNuloInteiro(db.db().scalar(
                     SqlStatement("SELECT PlanoContaID FROM Lancamento WHERE TransacaoID = ?", {id}))),
                 comPlano ? qint64(4) : qint64(0));
        fecharJanela(j);
    }

    // A failure while an item is chosen is told as unexpected, with its description.
    void aFailureWhileChoosingAnItem()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararJanelaVenda());
        ScriptedDialogs dialogs;
        const qint64 id = vendaGravada();
        frmVenda* j = vendaCarregada(id);
        QVERIFY(j);
        // The table is dropped after the window has loaded, so the failure happens only when the
        // item is chosen.
        QVERIFY(executar("DROP TABLE DescontoClienteProduto"));
        j->tabVenda->setCurrentIndex(1);
        digitarEnter(j->itens->txtProduto, "P3");
        QVERIFY(dialogs.last().has_value());
        // The message starts with a fixed prefix ending in a carriage return, and the description
        // follows it.
        QVERIFY2(dialogs.last()->text.startsWith(QStringLiteral("Erro inesperado, comunique a Zelvarin.\r")),
                 qPrintable(dialogs.last()->text));
        QCOMPARE(dialogs.last()->icon, DialogIcon::Error);
        fecharJanela(j);
    }

    // When the window starts it writes "." into every transaction stored
    // without other information, as other programs sharing the database expect.
    void nullOtherInformationRewrittenOnStart()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararJanelaVenda());
        ScriptedDialogs dialogs;
        const qint64 id = vendaGravada();
        // The stored sale's other information is made NULL to see it rewritten.
        QVERIFY(executar("UPDATE Transacao SET OutrasInformacoes = NULL WHERE TransacaoID = ?", {id}));
        // A Prestacao window cannot load this Venda, yet opening it still rewrites the row, so the
        // rewrite does not depend on the window's kind.
        frmVenda* j = abrirVenda(TipoMovimento::Prestacao);
        QVERIFY(j);
        QCOMPARE(gfNuloTexto(db.db().scalar(
                     SqlStatement("SELECT OutrasInformacoes FROM Transacao WHERE TransacaoID = ?", {id}))),
                 QStringLiteral("."));
        fecharJanela(j);
    }

    // Another window prints or unifies the duplicatas of the sale on screen,
    // or records its note: the window shows their new state at once (a
    // recorded note locks the lines), with what the clerk typed in the
    // header kept and saved afterwards, what the other window wrote staying.
    // When the sale itself was changed elsewhere too, nothing is taken and
    // the save refuses to write over it.
    void whatOtherWindowsWriteShowsAtOnce_data()
    {
        QTest::addColumn<QStringList>("gravacoes"); // ? is the first installment, ! the transaction
        QTest::addColumn<bool>("avisoDaTransacao");
        QTest::addColumn<int>("coluna");
        QTest::addColumn<QString>("mostrada");
        QTest::addColumn<QString>("nota");
        // Printing sets the document number, which the payments grid shows in column 4.
        QTest::newRow("duplicata impressa")
            << QStringList{"UPDATE Lancamento SET NumeroDocumento = '000001-1', DataImpressao = '2024-03-12' "
                           "WHERE LancamentoID = ?"}
            << false << 4 << "000001-1" << "";
        // The installment's situation is changed, and column 5 must then read Unificado.
        QTest::newRow("duplicata unificada") << QStringList{"UPDATE Lancamento SET SituacaoID = 12 WHERE LancamentoID = ?"}
                                             << false << 5 << "Unificado" << "";
        // A note is recorded and its installments point at it. It is announced as a change of the
        // transaction, so the note number shows and the lines lock, while the installment stays Em
        // Aberto.
        QTest::newRow("nota registrada")
            << QStringList{"INSERT INTO NotaFiscal (NotaFiscalID, TransacaoID, NumeroNota, UnidadeOperacionalID) "
                           "VALUES (1, !, '000001', 7)",
                           "UPDATE Lancamento SET NotaFiscalID = 1 WHERE TransacaoID = !"}
            << true << 5 << "Em Aberto" << "000001";
        // The transaction row is changed too. Nothing from outside is taken in, and the save must
        // refuse.
        QTest::newRow("venda alterada em outra estação")
            << QStringList{"UPDATE Lancamento SET SituacaoID = 12 WHERE LancamentoID = ?",
                           "UPDATE Transacao SET OutrasInformacoes = 'Alterada' WHERE TransacaoID = !"}
            << false << 5 << "Em Aberto" << "";
    }
    void whatOtherWindowsWriteShowsAtOnce()
    {
        QFETCH(QStringList, gravacoes);
        QFETCH(bool, avisoDaTransacao);
        QFETCH(int, coluna);
        QFETCH(QString, mostrada);
        QFETCH(QString, nota);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararJanelaVenda());
        ScriptedDialogs dialogs;
        const qint64 id = vendaGravada();
        frmVenda* j = vendaCarregada(id);
        // The test needs at least one installment, whose id stands for ? in the statements.
        QVERIFY(j && !j->transacao().parcelas.isEmpty());
        const qint64 parcela = j->transacao().parcelas.first().id;
        QAbstractItemModel* grade = j->pagamentos->grdPagamento->model();
        QCOMPARE(grade->index(0, 5).data().toString(), QStringLiteral("Em Aberto"));
        QVERIFY(j->itens->panProduto->btnGravar->isEnabled());
        // Typed header text that the refresh from outside must keep.
        j->cabecalho->txtOutros->setPlainText("Entregar à tarde");

        bool alteradaFora = false;
        // The statement is taken by value so the replacement changes only this copy. Any UPDATE of
        // Transacao marks the sale as changed elsewhere.
        for (QString gravacao : gravacoes) {
            alteradaFora = alteradaFora || gravacao.startsWith(QLatin1String("UPDATE Transacao"));
            gravacao.replace(QLatin1Char('!'), QString::number(id));
            // The installment id is bound only when the statement has a ?; the ! is replaced by
            // the id as text.
            QVERIFY(executar(gravacao, gravacao.contains(u'?') ? QVariantList{parcela} : QVariantList{}));
        }
        // What concerns no row on screen changes nothing.
        AvisoGravacoes::instancia().avisarLancamentos({parcela + 1000});
        AvisoGravacoes::instancia().avisarTransacoes({id + 1000});
        QCOMPARE(grade->index(0, 5).data().toString(), QStringLiteral("Em Aberto"));
        // The note row is announced through the transaction. The other rows are announced through
        // their installment.
        if (avisoDaTransacao)
            AvisoGravacoes::instancia().avisarTransacoes({id});
        else
            AvisoGravacoes::instancia().avisarLancamentos({parcela});
        QCOMPARE(grade->index(0, coluna).data().toString(), mostrada);
        QCOMPARE(j->cabecalho->txtNumeroNota->text(), nota);
        // The item line save stays enabled only while no note is shown.
        QCOMPARE(j->itens->panProduto->btnGravar->isEnabled(), nota.isEmpty());
        QCOMPARE(j->cabecalho->txtOutros->toPlainText(), QStringLiteral("Entregar à tarde"));

        // The save runs in every row. The installment's situation is read afterwards to see
        // whether the other window's mark survived it.
        QTest::mouseClick(j->btnGravar, Qt::LeftButton);
        const QVariant situacao =
            db.db().scalar(SqlStatement("SELECT SituacaoID FROM Lancamento WHERE LancamentoID = ?", {parcela}));
        if (!alteradaFora) {
            QCOMPARE(currentStatusText().trimmed(), QStringLiteral("Gravação efetuada com êxito."));
            QCOMPARE(j->transacao(), lerTransacao(db.db(), id)->value());
            QCOMPARE(j->transacao().cabecalho.outrasInformacoes, QStringLiteral("Entregar à tarde"));
            QCOMPARE(j->transacao().numeroNota, nota);
        } else {
            // The refusal may come in a box or on the status line, so both are searched.
            QVERIFY2(dialogs.texts().join('|').contains(QString::fromUtf8(kTransacaoAlterada))
                         || currentStatusText().contains(QString::fromUtf8(kTransacaoAlterada)),
                     qPrintable(dialogs.texts().join('|') + currentStatusText()));
        }
        if (mostrada == u"Unificado" || alteradaFora)
            QCOMPARE(gfNuloInteiro(situacao), qint64(12)); // the other window's mark stays
        fecharJanela(j);
    }

    // Deleting takes the lines, the installments and their settlements.
    void deletingTheTransaction()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararJanelaVenda());
        ScriptedDialogs dialogs;
        const qint64 id = vendaGravada();
        QVERIFY(contarLinhas("Lancamento", id) > 0);
        frmVenda* j = vendaCarregada(id);
        QVERIFY(j);
        // The first answer is No, and nothing is deleted.
        dialogs.queueAnswer(DialogAnswer::No);
        QTest::mouseClick(j->btnExcluir, Qt::LeftButton);
        QCOMPARE(contarLinhas("TransacaoProduto", id), 1);
        // The second click has no queued answer and goes on to delete.
        QTest::mouseClick(j->btnExcluir, Qt::LeftButton);
        QCOMPARE(currentStatusText().trimmed(), QStringLiteral("Exclusão efetuada com êxito."));
        QCOMPARE(j->transacao().cabecalho.id, qint64(0));
        // After deletion the window is a new transaction again, with the line pages disabled.
        QVERIFY(!j->tabVenda->isTabEnabled(1));
        for (const char* tabela : {"Transacao", "TransacaoProduto", "Lancamento"})
            QCOMPARE(contarLinhas(tabela, id), 0);
        fecharJanela(j);
    }

    // The companions: the delivery address refused until complete, the
    // transport data with the volumes of the lines, the client's history and
    // the search that hands a transaction back.
    void theCompanions()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararJanelaVenda());
        ScriptedDialogs dialogs;
        // Two sales of client 50. The second, with the higher id, is the one loaded; the first is
        // what the history and the search should find.
        const qint64 primeira = vendaGravada();
        const qint64 id = vendaGravada();
        QVERIFY(primeira > 0 && id > primeira);
        // Product 1 gets one package of 2,5 kg gross and no species, for the transport window to
        // fill from the lines.
        QVERIFY(executar("UPDATE Produto SET QuantidadeEmbalagem = 1, PesoBruto = 2.5, PesoLiquido = 2, EspecieID = "
                         "NULL WHERE ProdutoID = 1"));
        frmVenda* j = vendaCarregada(id);
        QVERIFY(j);

        // The address window opens filled from the client's address. Without a reference point,
        // Continuar is refused and the window stays open.
        quandoAbrir<frmEndVe>([](frmEndVe* e) {
            QCOMPARE(e->txtLogradouro->text(), QStringLiteral("Rua das Flores"));
            QCOMPARE(e->txtCidade->text(), QStringLiteral("São Paulo"));
            QCOMPARE(e->txtEstado->text(), QStringLiteral("SP"));
            salvarImagemJanela(e, "frmEndVe");
            e->txtPontoReferencia->clear();
            QTest::mouseClick(e->btnContinuar, Qt::LeftButton);
            QVERIFY(e->isVisible()); // refused: the reference point is missing
            e->txtPontoReferencia->setText("Portão azul");
            QTest::mouseClick(e->btnContinuar, Qt::LeftButton);
        });
        QTest::mouseClick(j->cabecalho->btnEndereco, Qt::LeftButton);
        // The reference point typed in the address window reaches the header being edited.
        QCOMPARE(j->cabecalhoEmEdicao().pontoDeReferencia, QStringLiteral("Portão azul"));

        // Limpar empties the carrier, so Continuar is refused. Preencher then fills the volumes
        // from the item lines: one package, 1 × 2,5 kg gross, and Diversos as the species of a
        // product without one.
        quandoAbrir<frmTrVen>([](frmTrVen* t) {
            QCOMPARE(t->cmbTransportador->currentText(), QStringLiteral("Transportes Rápidos"));
            QTest::mouseClick(t->btnLimpar, Qt::LeftButton);
            QTest::mouseClick(t->btnContinuar, Qt::LeftButton);
            QVERIFY(t->isVisible()); // refused: no carrier
            QTest::mouseClick(t->btnPreencher, Qt::LeftButton);
            QCOMPARE(t->txtQuantidade->text(), QStringLiteral("1"));
            QCOMPARE(t->txtPesoBruto->text(), QStringLiteral("2,50000"));
            QCOMPARE(t->txtEspecie->text(), QStringLiteral("Diversos"));
            QCOMPARE(t->txtMarca->text(), QStringLiteral("Geral"));
            // The carrier is picked again by its registry number. The lowercase state typed for
            // the vehicle plate reaches the header in uppercase.
            digitarEnter(t->txtTransportador, "11444777000161");
            t->txtUF->setText("sp");
            salvarImagemJanela(t, "frmTrVen");
            QTest::mouseClick(t->btnContinuar, Qt::LeftButton);
        });
        QTest::mouseClick(j->cabecalho->btnTransporte, Qt::LeftButton);
        QCOMPARE(j->cabecalhoEmEdicao().pesoBruto, QStringLiteral("2,50000"));
        QCOMPARE(j->cabecalhoEmEdicao().transportador, qint64(70));
        QCOMPARE(j->cabecalhoEmEdicao().ufPlacaVeiculo, QStringLiteral("SP"));

        // The client's history lists only the other sale, not the one open in the window.
        quandoAbrir<frmHisVe>([primeira](frmHisVe* h) {
            QCOMPARE(h->grdHistorico->model()->rowCount(), 1);
            QCOMPARE(h->grdHistorico->model()->index(0, 0).data().toString(), QString::number(primeira));
            salvarImagemJanela(h, "frmHisVe");
            h->close();
        });
        QTest::mouseClick(j->cabecalho->btnHistorico, Qt::LeftButton);

        // The window is cleared first, so the transaction the search hands back is loaded into an
        // empty window.
        QTest::mouseClick(j->btnLimpar, Qt::LeftButton);
        // Both sales of the client are listed. Row 1 is selected and requested.
        quandoAbrir<frmCoVen>([](frmCoVen* p) {
            QCOMPARE(p->grdVenda->model()->rowCount(), 2);
            salvarImagemJanela(p, "frmCoVen");
            p->grdVenda->selecionarLinha(1);
            QTest::mouseClick(p->btnRequisitar, Qt::LeftButton);
        });
        QTest::mouseClick(j->cabecalho->btnBinoculoNumero, Qt::LeftButton);
        QCOMPARE(j->transacao().cabecalho.id, primeira); // same day: the older one second
        fecharJanela(j);
    }
};

// QTEST_MAIN creates the QApplication the windows need and runs every private slot, with init and
// cleanup around each one.
QTEST_MAIN(TestJanelaVenda)
#include "tst_janelavenda.moc"
