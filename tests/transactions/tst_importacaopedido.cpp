// Orders imported into transactions: the lines and installments equal to the
// order's, the nature and freight chosen, a second import refused (twice on
// one workstation, or two workstations at once), the orders that cannot be
// imported, the history's filters, and the two windows as a clerk uses them.
#include "PedidosFixture.h"
#include "support/ContextoTeste.h"
#include "support/SchemaFixture.h"

#include "common/grid/GradeLinhas.h"
#include "common/messages/StatusMessage.h"
#include "common/sql/NullValues.h"
#include "common/ui/FieldValues.h"
#include "common/ui/NomesJanelas.h"
#include "common/ui/WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedDialogs.h"
#include "registers/pattern/ListaPesquisa.h"
#include "transactions/RegistrarTransacoes.h"
#include "transactions/orders/Pedidos.h"
#include "transactions/orders/frmCoOrc.h"
#include "transactions/orders/frmComPe.h"
#include "transactions/sales/LeituraTransacao.h"
#include "transactions/sales/PaginaCabecalhoVenda.h"
#include "transactions/sales/frmVenda.h"

#include <QApplication>
#include <QDialog>

#include <algorithm>
#include <QCheckBox>
#include <QLineEdit>
#include <QMutex>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QtTest>

using namespace tarvelune;
using namespace tarvelune::transacoes;
using namespace tarvelune::test;

namespace {

// Reads the first value of a query on the current connection as an integer through gfNuloInteiro.
// The tests use it for counts, for highest ids and for single fields.
qint64 contagem(const QString& consulta, const QVariantList& valores = {})
{
    return gfNuloInteiro(Database::current()->scalar(SqlStatement(consulta, valores)));
}

// Builds the import request the tests use: order 12 as a sale by default, nature 2, freight paid
// by the client, and freight read from Brazilian money text such as "10". The parsed value is
// dereferenced, so frete must be readable money.
ImportacaoPedido importacao(qint64 pedido = 12, TipoTransacao tipo = TipoTransacao::Venda, const char* frete = "0")
{
    ImportacaoPedido i;
    i.pedido = pedido;
    i.tipo = tipo;
    i.natureza = 2;
    i.frete = *Dinheiro::ler(QString::fromLatin1(frete));
    i.fretePagoPessoa = true;
    return i;
}

// Reads a transaction back through lerTransacao. If the read fails or the id is missing, a default
// Transacao is returned, so the checks that follow fail on its values instead of dereferencing
// nothing.
Transacao lida(qint64 id)
{
    const Lido<std::optional<Transacao>> l = lerTransacao(*Database::current(), id);
    return l && l->has_value() ? **l : Transacao{};
}

// The order's rows, to see that an import leaves them as they were.
QString pedidoComoEsta()
{
    // Builds the row counts of the order's five tables plus order 12's situation, joined by
    // spaces, so that a single string comparison catches any row added or removed and any change
    // of situation.
    QStringList r;
    for (const char* tabela : {"Pedido", "PreviaTransacao", "PreviaTransacaoProduto", "PreviaTransacaoServico",
                               "PreviaTransacaoParcela"})
        r << QString::number(contagem(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela))));
    r << QString::number(contagem("SELECT SituacaoID FROM Pedido WHERE PedidoID = 12"));
    return r.join(' ');
}

} // namespace

class TestImportacaoPedido : public QObject {
    Q_OBJECT

private slots:
    // The status bar is emptied so that the status text read in importThroughTheWindows comes only
    // from the window under test.
    void init()
    {
        prepararSessaoCadastros(2, 1);
        registrarTransacoes(WindowRegistry::instance());
        gfExibirMensagemStatus(QString());
    }

    // The lines, prices and taxes of the order; the nature, the freight and
    // who pays it as chosen; the client's commercial address; installments
    // from the order's condition over the total with the freight. Services
    // come along where the kind renders them.
    void importCopiesTheOrder_data()
    {
        QTest::addColumn<TipoTransacao>("tipo");
        QTest::addColumn<int>("servicos");
        QTest::addColumn<QString>("total");
        QTest::newRow("venda") << TipoTransacao::Venda << 0 << "48,00";
        QTest::newRow("venda e prestação") << TipoTransacao::VendaPrestacao << 1 << "148,00";
    }
    void importCopiesTheOrder()
    {
        QFETCH(TipoTransacao, tipo);
        QFETCH(int, servicos);
        QFETCH(QString, total);
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        QVERIFY(prepararJanelaVenda());
        PedidoTeste p;
        p.tipo = static_cast<int>(tipo);
        QVERIFY(criarPedido(p));
        const QString antes = pedidoComoEsta();
        qint64 id = 0;
        // The freight is 10,00. The sale total of 48,00 is the order's goods plus that freight.
        // With VendaPrestacao the order's one service adds 100,00, giving 148,00. The history
        // lists the whole order, goods and service without freight, as 138,00.
        const Resultado r = importarPedido(contextoDeTeste(), importacao(12, tipo, "10"), id);
        QVERIFY2(r.ok(), qPrintable(r.mensagem + ' ' + r.detalhe));
        QVERIFY(id > 0);
        // The import only reads the order, so its tables and its situation must be unchanged
        // afterwards.
        QCOMPARE(pedidoComoEsta(), antes);

        const Transacao t = lida(id);
        const CabecalhoTransacao& c = t.cabecalho;
        QCOMPARE(c.tipo, tipo);
        QCOMPARE(c.senso, kSensoSaida);
        QCOMPARE(c.unidade, qint64(7));
        QCOMPARE(c.pessoa, qint64(50));
        QCOMPARE(c.vendedor, qint64(60));
        QCOMPARE(c.natureza, qint64(2));
        QCOMPARE(c.condicaoPagamento, qint64(10));
        QCOMPARE(c.tipoLancamento, qint64(1));
        QCOMPARE(c.data, contextoDeTeste().data);
        // The order number is written zero-padded to five digits, so 12 becomes 00012.
        QCOMPARE(c.numeroPedido, QStringLiteral("00012"));
        QCOMPARE(c.outrasInformacoes, QStringLiteral("Entregar pela manhã"));
        QCOMPARE(c.logradouro, QStringLiteral("Rua das Flores"));
        QCOMPARE(c.bairro, qint64(1));
        QCOMPARE(c.valorFrete.formatar(), QStringLiteral("10,00"));
        QVERIFY(c.fretePagoPessoa);
        QCOMPARE(c.totais.transacao.formatar(), total);

        QCOMPARE(t.itens.size(), 2);
        QCOMPARE(t.itens[0].produto, qint64(1));
        QCOMPARE(t.itens[0].valorUnitario.formatar(), QStringLiteral("10,00000"));
        QCOMPARE(t.itens[0].quantidade, Quantidade::inteiro(3));
        QCOMPARE(t.itens[0].valorIPI.formatar(), QStringLiteral("3,00"));
        // The original price of 12,50 less the 20 percent discount conceded gives the 10,00 unit
        // price.
        QCOMPARE(t.itens[0].valorItemOriginal.formatar(), QStringLiteral("12,50"));
        QCOMPARE(t.itens[0].percentualDescontoConcedido, Quantidade::inteiro(20));
        QCOMPARE(t.itens[0].tributacao.aliquotaICMS, Quantidade::inteiro(18));
        QCOMPARE(t.itens[1].produto, qint64(2));
        QCOMPARE(t.itens[1].subtotal().formatar(), QStringLiteral("5,00"));
        QCOMPARE(t.servicos.size(), servicos);

        // The order's condition, shown as 30/60/90 in the history, gives three installments. Their
        // sum must equal the total including freight, so no cent is lost in the split.
        QCOMPARE(t.parcelas.size(), 3);
        Dinheiro soma;
        for (const Parcela& parcela : t.parcelas)
            soma += parcela.valor;
        QCOMPARE(soma.formatar(), total);
    }

    // The import records the order as it stands: the checks the window makes
    // of typed lines (an item on two lines, the note's line limit, the
    // client's blocked credit limit, stock below zero) do not stop it.
    void importRecordsTheOrderAsItStands_data()
    {
        QTest::addColumn<QStringList>("preparo");
        QTest::addColumn<int>("itens");
        QTest::addColumn<QString>("total");
        // The extra line repeats product 1 on the order's preview 120 at 9,00 with 0,90 of IPI.
        // 48,00 plus 9,90 gives 57,90 over three items.
        QTest::newRow("the same item at two prices")
            << QStringList{"INSERT INTO PreviaTransacaoProduto (PreviaTransacaoProdutoID, PreviaTransacaoID, ProdutoID, "
                           "ValorUnitario, Quantidade, ValorAliquotaICMS, ValorICMS, ValorAliquotaIPI, ValorIPI, "
                           "ValorBaseCalculoICMS, ValorBaseCalculoIPI, ValorItemOriginal, PercentualDescontoCliente, "
                           "PercentualDescontoConcedido, ValorBaseCalculoICMSSubst, ValorICMSSubst, "
                           "UnidadeOperacionalID, CentroCustoID) VALUES (123, 120, 1, 9, 1, 18, 1.62, 10, 0.9, 9, 9, "
                           "12.5, 0, 28, 0, 0, 7, 1)"}
            << 3 << "57,90";
        // The unit's note model takes a single item, yet both lines of the order are imported.
        QTest::newRow("more lines than the note model takes")
            << QStringList{"INSERT INTO ModeloNotaUnidadeOperacional (ModeloNotaUnidadeOperacionalID, "
                           "UnidadeOperacionalID, TipoNotaID, ModeloNFID, NumeroMaximoItens) VALUES (1, 7, 1, 1, 1)"}
            << 2 << "48,00";
        // A blocked limit of 10,00, far under the 48,00 total, does not stop the import.
        QTest::newRow("over the client's blocked credit limit")
            << QStringList{"UPDATE Pessoa SET LimiteCredito = 10, BloquearLimiteCredito = 1 WHERE PessoaID = 50"}
            << 2 << "48,00";
        // Item 1 is below zero once 5 went out with nothing in.
        QTest::newRow("an item below zero stock where that is forbidden")
            << QStringList{"UPDATE Configuracao SET BloqueioVendaNegativa = 1", "saída de 5 do item 1"} << 2 << "48,00";
    }
    void importRecordsTheOrderAsItStands()
    {
        QFETCH(QStringList, preparo);
        QFETCH(int, itens);
        QFETCH(QString, total);
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        QVERIFY(prepararJanelaVenda() && criarPedido({}));
        // A step that starts with "saída" is not SQL. It records the outgoing movement through
        // criarMovimento, and every other step is executed as SQL.
        for (const QString& comando : preparo)
            QVERIFY2(comando.startsWith(QStringLiteral("saída")) ? criarMovimento(900, 1, 5, 2, QDate(2024, 3, 1))
                                                                 : executar(comando),
                     qPrintable(comando));
        qint64 id = 0;
        const Resultado r = importarPedido(contextoDeTeste(), importacao(12, TipoTransacao::Venda, "10"), id);
        QVERIFY2(r.ok(), qPrintable(r.mensagem + ' ' + r.detalhe));
        const Transacao t = lida(id);
        QCOMPARE(t.itens.size(), itens);
        QCOMPARE(t.cabecalho.totais.transacao.formatar(), total);
        Dinheiro soma;
        for (const Parcela& parcela : t.parcelas)
            soma += parcela.valor;
        QCOMPARE(soma.formatar(), total);
    }

    // The same order imported twice gives one transaction: the second import
    // is told, on one workstation and on two at once.
    void importedOnlyOnce()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        QVERIFY(prepararJanelaVenda() && criarPedido({}));
        qint64 primeira = 0;
        QVERIFY(importarPedido(contextoDeTeste(), importacao(), primeira).ok());
        qint64 segunda = 0;
        // Importing the same order a second time is refused as Duplicado. The message names the
        // transaction made first, segunda stays 0, and the table still holds one transaction.
        const Resultado r = importarPedido(contextoDeTeste(), importacao(), segunda);
        QCOMPARE(r.situacao, Situacao::Duplicado);
        QCOMPARE(r.mensagem, mensagemPedidoJaImportado(12, primeira));
        QCOMPARE(segunda, qint64(0));
        QCOMPARE(contagem("SELECT COUNT(*) FROM Transacao"), qint64(1));

        // Two workstations importing order 13 at the same moment.
        PedidoTeste outro;
        outro.numero = 13;
        QVERIFY(criarPedido(outro));
        QMutex trava;
        QList<Resultado> resultados;
        // Each thread opens its own Database with the test's connection parameters. A thread that
        // cannot connect records a failure, which then breaks the counts below.
        const ConnectionParameters parametros = test.parameters();
        std::vector<std::unique_ptr<QThread>> estacoes;
        for (int e = 0; e < 2; ++e) {
            estacoes.emplace_back(QThread::create([&] {
                Database db;
                Resultado r = Resultado::falhou(QStringLiteral("conexão"));
                if (db.open(parametros)) {
                    qint64 id = 0;
                    r = importarPedido(contextoDeTeste(&db), importacao(13), id);
                }
                // Both threads append to the same list, so the appends are done under the mutex.
                QMutexLocker l(&trava);
                resultados << r;
            }));
            estacoes.back()->start();
        }
        // Each workstation is waited for up to two minutes, so a stuck import fails the test
        // instead of hanging it.
        for (auto& estacao : estacoes)
            QVERIFY(estacao->wait(120000));
        QCOMPARE(resultados.size(), 2);
        // Whichever thread runs first, exactly one import succeeds and the other is refused as
        // Duplicado, leaving order 13 with a single transaction.
        QCOMPARE(int(std::count_if(resultados.begin(), resultados.end(), [](const Resultado& r) { return r.ok(); })), 1);
        QCOMPARE(int(std::count_if(resultados.begin(), resultados.end(),
                                   [](const Resultado& r) { return r.situacao == Situacao::Duplicado; })),
                 1);
        QCOMPARE(contagem("SELECT COUNT(*) FROM Transacao WHERE NumeroPedido = '00013'"), qint64(1));
        QCOMPARE(contagem("SELECT COUNT(*) FROM Lancamento"), qint64(6));
    }

    // What cannot be imported writes nothing: an order of another kind (not
    // found), a client without a commercial address. A free condition gives
    // no installments.
    void ordersThatCannotBeImported()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        QVERIFY(prepararJanelaVenda() && criarPedido({}));
        PedidoTeste semEndereco;
        semEndereco.numero = 14;
        // Order 14 goes to person 60, the client without a commercial address, so its import is
        // refused with kPedidoSemEndereco.
        semEndereco.cliente = 60;
        QVERIFY(criarPedido(semEndereco));
        qint64 id = 0;
        // Order 12 is a sale, so asking for it as Prestacao finds no order of that kind and is
        // refused with the not-found message.
        Resultado r = importarPedido(contextoDeTeste(), importacao(12, TipoTransacao::Prestacao), id);
        QCOMPARE(r.situacao, Situacao::Recusado);
        QCOMPARE(r.mensagem, QStringLiteral("O Pedido número 00012 não existe no Banco de Dados."));
        r = importarPedido(contextoDeTeste(), importacao(14), id);
        QCOMPARE(r.situacao, Situacao::Recusado);
        QCOMPARE(r.mensagem, QString::fromUtf8(kPedidoSemEndereco));
        // Only approved orders, and order 15 is in progress.
        PedidoTeste emAndamento;
        emAndamento.numero = 15;
        emAndamento.situacao = 7;
        QVERIFY(criarPedido(emAndamento));
        // ImportarPedidoAprovado is set only around the import of order 15, which is in situation
        // 7, and is cleared right after the check.
        QVERIFY(executar("UPDATE Configuracao SET ImportarPedidoAprovado = 1"));
        r = importarPedido(contextoDeTeste(), importacao(15), id);
        QCOMPARE(r.mensagem, mensagemPedidoNaoAprovado(15));
        QVERIFY(executar("UPDATE Configuracao SET ImportarPedidoAprovado = 0"));
        // None of the refused imports wrote a header or a line.
        QCOMPARE(contagem("SELECT COUNT(*) FROM Transacao"), qint64(0));
        QCOMPARE(contagem("SELECT COUNT(*) FROM TransacaoProduto"), qint64(0));

        // The highest condition id not above 1 is used as the free condition. The next check makes
        // sure such a row exists, so livre does not come from an empty result.
        const qint64 livre = contagem("SELECT MAX(CondicaoPagamentoID) FROM CondicaoPagamento WHERE CondicaoPagamentoID <= 1");
        QVERIFY(contagem("SELECT COUNT(*) FROM CondicaoPagamento WHERE CondicaoPagamentoID <= 1") > 0);
        // Order 12's preview takes that condition, and its import then succeeds with no
        // installments at all.
        QVERIFY(executar("UPDATE PreviaTransacao SET CondicaoPagamentoID = ? WHERE PedidoID = 12", {livre}));
        r = importarPedido(contextoDeTeste(), importacao(), id);
        QVERIFY2(r.ok(), qPrintable(r.mensagem + ' ' + r.detalhe));
        QCOMPARE(lida(id).parcelas.size(), 0);
    }

    // The history: the unit's orders of the kind, of the period, only the
    // approved ones when the company imports only those.
    void historyFilters()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        QVERIFY(prepararJanelaVenda());
        PedidoTeste p;
        // Order 12 uses the defaults. Order 15 reuses p, so it is in situation 7 and dated
        // 01/02/2024. Order 16 keeps both of those and also changes the kind to 3.
        QVERIFY(criarPedido(p));
        p.numero = 15;
        p.situacao = 7;
        p.data = QDate(2024, 2, 1);
        QVERIFY(criarPedido(p));
        p.numero = 16;
        p.tipo = 3;
        QVERIFY(criarPedido(p));
        // Lists each order found as its number, total and condition, for example "00012 138,00
        // 30/60/90", in the order pesquisarPedidos returns them.
        const auto numeros = [](const FiltroPedidos& f) {
            QStringList r;
            const Lido<QList<PedidoListado>> lista = pesquisarPedidos(contextoDeTeste(), f);
            for (const PedidoListado& p : *lista)
                r << p.numero + ' ' + p.total.formatar() + ' ' + p.condicao;
            return r;
        };
        FiltroPedidos f;
        // The empty filter lists the unit's sale orders 12 and 15. Order 16, of kind 3, does not
        // appear.
        QCOMPARE(numeros(f), (QStringList{"00012 138,00 30/60/90", "00015 138,00 30/60/90"}));
        // A start of 01/03/2024 drops order 15, which is dated 01/02/2024.
        f.inicio = QDate(2024, 3, 1);
        QCOMPARE(numeros(f), QStringList{"00012 138,00 30/60/90"});
        f.inicio = QDate();
        // All the orders belong to client 50, so person 60 lists none.
        f.pessoa = 60;
        QVERIFY(numeros(f).isEmpty());
        f.pessoa = 0;
        // With only approved orders importable, order 15 in situation 7 drops out.
        QVERIFY(executar("UPDATE Configuracao SET ImportarPedidoAprovado = 1"));
        QCOMPARE(numeros(f), QStringList{"00012 138,00 30/60/90"});
        // There are no VendaPrestacao orders here, so the list is empty, with the approval setting
        // still on.
        f.tipo = TipoTransacao::VendaPrestacao;
        QVERIFY(numeros(f).isEmpty());
    }

    // The clerk's way: the history from the binoculars, the order chosen, the
    // import window with the nature typed by code and the freight, Enter;
    // the sales window then shows the new transaction.
    void importThroughTheWindows()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        QVERIFY(prepararJanelaVenda());
        PedidoTeste p;
        p.data = contextoDeTeste().data.addDays(-2);
        QVERIFY(criarPedido(p));
        ScriptedDialogs dialogs;
        auto* j = abrirJanelaComo<frmVenda>(
            janelas::frmVenda, QVariant::fromValue(ParametrosMovimento{.modo = TipoMovimento::Venda, .tipoNatureza = 2}));
        QVERIFY(j);
        bool historicoVisto = false;
        bool importacaoVista = false;
        // The binoculars open the history as a modal window. The test therefore drives it from a
        // zero timer, which runs while that window is active and modal.
        QTimer::singleShot(0, [&] {
            auto* h = qobject_cast<frmCoOrc*>(QApplication::activeModalWidget());
            QVERIFY2(h, "the history did not open");
            historicoVisto = true;
            // FecharAoSair closes the window when the lambda ends, including when a failed check
            // returns early, so the modal window does not stay open.
            const FecharAoSair guarda{h};
            QVERIFY(QTest::qWaitForWindowActive(h));
            QCOMPARE(h->windowTitle(), QStringLiteral("Histórico de Pedidos de Venda"));
            QCOMPARE(h->lblPessoa->text(), QStringLiteral("Cliente"));
            QCOMPARE(h->grdPedido->model()->rowCount(), 1);
            salvarImagemJanela(h, "frmCoOrc");
            // This nested timer is queued before Requisitar opens the import window from the
            // history, so it runs once that window is the active modal one.
            QTimer::singleShot(0, [&] {
                auto* imp = qobject_cast<frmComPe*>(QApplication::activeModalWidget());
                QVERIFY2(imp, "the import window did not open");
                importacaoVista = true;
                const FecharAoSair guarda{imp};
                QVERIFY(QTest::qWaitForWindowActive(imp));
                QCOMPARE(imp->windowTitle(), QStringLiteral("Importação de Pedido - Vendas"));
                QCOMPARE(imp->txtPedido->text(), QStringLiteral("00012"));
                // The name is shown trimmed and uppercased from person 50's Nome.
                QCOMPARE(imp->txtNome->text(), gfNuloTexto(Database::current()->scalar(
                                                   SqlStatement("SELECT Nome FROM Pessoa WHERE PessoaID = 50")))
                                                   .trimmed()
                                                   .toUpper());
                QCOMPARE(imp->txtCnpj->text(), QStringLiteral("11.222.333/0001-81"));
                QCOMPARE(imp->txtEndereco->text(), QStringLiteral("Rua das Flores"));
                // 138,00 is the whole order, goods and service together. The sale imported from it
                // later totals 48,00 with the freight, as in importCopiesTheOrder.
                QCOMPARE(imp->panTotal->text(), QStringLiteral("138,00"));
                QCOMPARE(imp->grdItens->model()->rowCount(), 3);
                QCOMPARE(imp->grdServicos->model()->rowCount(), 1);
                QCOMPARE(imp->grdParcelas->model()->rowCount(), 1);
                QVERIFY(imp->btnImportar->isEnabled());
                salvarImagemJanela(imp, "frmComPe");
                imp->txtNatureza->setFocus();
                // Typing nature code 5102 and pressing Enter selects nature id 1 in the combo and
                // moves focus to the freight.
                imp->txtNatureza->setText(QStringLiteral("5102"));
                QTest::keyClick(imp->txtNatureza, Qt::Key_Return);
                QCOMPARE(tagCampoId(imp->cmbNatureza), qint64(1));
                QCOMPARE(imp->focusWidget(), imp->txtFrete);
                imp->txtFrete->setText(QStringLiteral("10,00"));
                // The Yes answer is queued before Enter on the freight asks to confirm the import.
                // The confirmation text is checked once the windows have closed.
                dialogs.queueAnswer(DialogAnswer::Yes);
                QTest::keyClick(imp->txtFrete, Qt::Key_Return);
            });
            // Choosing row 0 and pressing Requisitar opens the import window for order 12.
            h->grdPedido->selecionarLinha(0);
            h->btnRequisitar->click();
        });
        j->cabecalho->btnBinoculoPedido->click();
        QVERIFY(historicoVisto && importacaoVista);
        QVERIFY(dialogs.texts().contains(QStringLiteral("Confirma a importação do Pedido Número 00012?")));
        // The newest transaction id is the one the import created. The sales window then shows it,
        // with its number and its 48,00 total.
        const qint64 nova = contagem("SELECT MAX(TransacaoID) FROM Transacao");
        QVERIFY(nova > 0);
        QCOMPARE(j->transacao().cabecalho.id, nova);
        QCOMPARE(j->cabecalho->txtNumero->text(), QString::number(nova));
        QCOMPARE(j->transacao().cabecalho.totais.transacao.formatar(), QStringLiteral("48,00"));

        // A number that is no order: told, nothing to import; Escape leaves.
        bool vista = false;
        QTimer::singleShot(0, [&] {
            auto* imp = qobject_cast<frmComPe*>(QApplication::activeModalWidget());
            QVERIFY(imp);
            vista = true;
            // This guard is built from the modal widget cast to QDialog, so leaving the lambda
            // closes the import window even if a check below fails.
            const FecharAoSair guarda{qobject_cast<QDialog*>(QApplication::activeModalWidget())};
            QVERIFY(QTest::qWaitForWindowActive(imp));
            QVERIFY(!imp->btnImportar->isEnabled());
            QCOMPARE(currentStatusText().trimmed(), QStringLiteral("O Pedido número 00099 não existe no Banco de Dados."));
            QTest::keyClick(imp, Qt::Key_Escape);
        });
        // Typing 99 into the header's import field and pressing Enter opens the import window
        // directly for order 00099, which does not exist.
        j->cabecalho->txtImpPedidoVenda->setFocus();
        j->cabecalho->txtImpPedidoVenda->setText(QStringLiteral("99"));
        QTest::keyClick(j->cabecalho->txtImpPedidoVenda, Qt::Key_Return);
        QVERIFY(vista);
        // Only the transaction imported above remains.
        QCOMPARE(contagem("SELECT COUNT(*) FROM Transacao"), qint64(1));
        fecharJanela(j);
    }
};

QTEST_MAIN(TestImportacaoPedido)
#include "tst_importacaopedido.moc"
