// Transfers between operational units: the entry in the receiving unit equal
// to the source in lines, totals and installments, its kind by the source's,
// the receiving unit's stock moved by exactly the lines, the refusals (a
// client that is no unit, a transaction not saved, one already transferred,
// also by two workstations at once), and F11 with the transfer window.
#include "JanelaVendaFixture.h"
#include "support/ContextoTeste.h"
#include "support/SchemaFixture.h"

#include "common/sql/NullValues.h"
#include "common/ui/FieldValues.h"
#include "common/ui/MaskedFields.h"
#include "common/ui/NomesJanelas.h"
#include "common/ui/WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedDialogs.h"
#include "registers/items/SaldoEstoque.h"
#include "registers/pattern/ListaPesquisa.h"
#include "transactions/RegistrarTransacoes.h"
#include "transactions/sales/GravacaoTransacao.h"
#include "transactions/sales/LeituraTransacao.h"
#include "transactions/sales/PadroesCliente.h"
#include "transactions/sales/PaginaCabecalhoVenda.h"
#include "transactions/sales/frmVenda.h"
#include "transactions/transfers/Transferencia.h"
#include "transactions/transfers/frmTransf.h"

#include <QApplication>
#include <QAbstractButton>
#include <QDialog>
#include <QTabWidget>

#include <algorithm>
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

// Unit -2 ("Filial Campinas"), the incoming nature 5 "1152" that moves
// stock, and buyer 80.
bool prepararTransferencias()
{
    return prepararJanelaVenda()
        && executar("INSERT INTO Pessoa (PessoaID, Nome, CpfCnpj, TipoPessoaID, UnidadeOperacionalID) "
                    "VALUES (-2, 'Filial Campinas', '11444777000242', 2, 7)")
        && executar("INSERT INTO Pessoa_ClassePessoa (PessoaID, ClassePessoaID) VALUES (-2, 1)")
        && executar("INSERT INTO Natureza (NaturezaID, Descricao, Codigo, SensoID, InfluenciaEstoque, TipoNatureza, "
                    "PlanoContaID, UnidadeOperacionalID) VALUES (5, 'Entrada por transferência', '1152', 1, 1, 1, 1, 7)")
        && executar("INSERT INTO Pessoa (PessoaID, Nome, CpfCnpj, TipoPessoaID, UnidadeOperacionalID) "
                    "VALUES (80, 'Comprador Teste', '39053344705', 1, 7)")
        && executar("INSERT INTO Pessoa_ClassePessoa (PessoaID, ClassePessoaID) VALUES (80, 9)");
}

// A sale (or another kind) to `cliente`: items 1 at 10,00 x 3 and 2 at 3,00 x 2, condition 10.
Transacao gravada(qint64 cliente, TipoTransacao tipo = TipoTransacao::Venda)
{
    Transacao t = novaVenda(tipo);
    t.cabecalho.pessoa = cliente;
    t.cabecalho.natureza = tipo == TipoTransacao::OutraSaida ? 2 : 1;
    t.cabecalho.numeroPedido = QStringLiteral("P-77");
    t.itens << linhaItem(1, "10", "3") << linhaItem(2, "3", "2", "0");
    const Resultado r = gravarTransacao(contextoDeTeste(), t);
    if (!r.ok())
        qWarning() << r.mensagem << r.detalhe;
    return t;
}

TransferenciaUnidades transferencia(qint64 origem)
{
    TransferenciaUnidades t;
    t.origem = origem;
    t.dataEntrada = QDate(2024, 3, 12);
    t.centroCusto = 1;
    t.comprador = 80;
    t.natureza = 5;
    return t;
}

Transacao lida(qint64 id)
{
    const Lido<std::optional<Transacao>> l = lerTransacao(*Database::current(), id);
    return l && l->has_value() ? **l : Transacao{};
}

Quantidade saldo(qint64 produto, qint64 unidade)
{
    const Lido<cadastros::SaldoEstoque> s = cadastros::gfSaldoEstoque(*Database::current(), produto, unidade);
    return s ? s->saldo : Quantidade::inteiro(-999999);
}

qint64 contagem(const QString& consulta, const QVariantList& valores = {})
{
    return gfNuloInteiro(Database::current()->scalar(SqlStatement(consulta, valores)));
}

} // namespace

class TestTransferencia : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        prepararSessaoCadastros(2, 1);
        registrarTransacoes(WindowRegistry::instance());
    }

    // The entry: in the receiving unit, of kind 5 for a sale and 6 for
    // another exit, with the source's lines, totals and installments; the
    // source's note number as a third party's; the stock of the receiving
    // unit up by exactly the lines; the source unchanged.
    void entryEqualsTheSource_data()
    {
        QTest::addColumn<TipoTransacao>("tipo");
        QTest::addColumn<int>("tipoEntrada");
        QTest::addColumn<bool>("comNota");
        QTest::newRow("venda com nota") << TipoTransacao::Venda << 5 << true;
        QTest::newRow("outra saída") << TipoTransacao::OutraSaida << 6 << false;
    }
    void entryEqualsTheSource()
    {
        QFETCH(TipoTransacao, tipo);
        QFETCH(int, tipoEntrada);
        QFETCH(bool, comNota);
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        QVERIFY(prepararTransferencias());
        const Transacao origem = gravada(-2, tipo);
        QVERIFY(origem.cabecalho.id > 0);
        if (comNota)
            QVERIFY(executar("INSERT INTO NotaFiscal (NotaFiscalID, TransacaoID, NumeroNota, UnidadeOperacionalID) "
                             "VALUES (1, ?, '4321', 7)",
                             {origem.cabecalho.id}));
        const Transacao fonte = lida(origem.cabecalho.id);
        const Quantidade antes1 = saldo(1, -2);
        const Quantidade antes2 = saldo(2, -2);

        qint64 id = 0;
        const Resultado r = transferirTransacao(contextoDeTeste(), transferencia(origem.cabecalho.id), id);
        QVERIFY2(r.ok(), qPrintable(r.mensagem + ' ' + r.detalhe));
        const Transacao e = lida(id);
        const CabecalhoTransacao& c = e.cabecalho;
        QCOMPARE(static_cast<int>(c.tipo), tipoEntrada);
        QCOMPARE(c.senso, kSensoEntrada);
        QCOMPARE(c.unidade, qint64(-2));
        QCOMPARE(c.pessoa, qint64(-2));
        QCOMPARE(c.vendedor, qint64(80));
        QCOMPARE(c.natureza, qint64(5));
        QCOMPARE(c.data, QDate(2024, 3, 12));
        QCOMPARE(c.condicaoPagamento, qint64(0));
        QVERIFY(c.notaFiscalTerceiro);
        QCOMPARE(c.numeroNotaFiscalTerceiro, comNota ? QStringLiteral("4321") : QString());
        QCOMPARE(c.totais, fonte.cabecalho.totais);
        QCOMPARE(c.numeroPedido, fonte.cabecalho.numeroPedido);
        QCOMPARE(c.logradouro, fonte.cabecalho.logradouro);
        QCOMPARE(e.itens.size(), fonte.itens.size());
        for (int i = 0; i < e.itens.size(); ++i) {
            LinhaItem copia = e.itens[i];
            copia.id = fonte.itens[i].id;
            QCOMPARE(copia, fonte.itens[i]);
        }
        QCOMPARE(e.parcelas.size(), fonte.parcelas.size());
        for (int i = 0; i < e.parcelas.size(); ++i) {
            QCOMPARE(e.parcelas[i].valor, fonte.parcelas[i].valor);
            QCOMPARE(e.parcelas[i].vencimento, fonte.parcelas[i].vencimento);
            QCOMPARE(e.parcelas[i].pessoa, qint64(-2));
        }
        QCOMPARE(saldo(1, -2), antes1 + Quantidade::inteiro(3));
        QCOMPARE(saldo(2, -2), antes2 + Quantidade::inteiro(2));
        QCOMPARE(lida(origem.cabecalho.id).impressao, fonte.impressao);
    }

    // Refused, with nothing written: a client that is no unit, a
    // transaction not saved or gone, one already transferred (a second time,
    // or by two workstations at once).
    void refusals()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        QVERIFY(prepararTransferencias());
        const qint64 comum = gravada(50).cabecalho.id;
        const qint64 paraUnidade = gravada(-2).cabecalho.id;
        const qint64 transacoes = contagem("SELECT COUNT(*) FROM Transacao");
        qint64 id = 0;
        Resultado r = transferirTransacao(contextoDeTeste(), transferencia(comum), id);
        QCOMPARE(r.mensagem, QString::fromUtf8(kClienteNaoUnidade));
        r = transferirTransacao(contextoDeTeste(), transferencia(0), id);
        QCOMPARE(r.mensagem, QString::fromUtf8(kTransacaoNaoGravada));
        r = transferirTransacao(contextoDeTeste(), transferencia(999), id);
        QCOMPARE(r.situacao, Situacao::Recusado);
        QCOMPARE(contagem("SELECT COUNT(*) FROM Transacao"), transacoes);

        QMutex trava;
        QList<Resultado> resultados;
        const ConnectionParameters parametros = test.parameters();
        std::vector<std::unique_ptr<QThread>> estacoes;
        for (int e = 0; e < 2; ++e) {
            estacoes.emplace_back(QThread::create([&] {
                Database db;
                Resultado feito = Resultado::falhou(QStringLiteral("conexão"));
                if (db.open(parametros)) {
                    qint64 entrada = 0;
                    feito = transferirTransacao(contextoDeTeste(&db), transferencia(paraUnidade), entrada);
                }
                QMutexLocker l(&trava);
                resultados << feito;
            }));
            estacoes.back()->start();
        }
        for (auto& estacao : estacoes)
            QVERIFY(estacao->wait(120000));
        QCOMPARE(int(std::count_if(resultados.begin(), resultados.end(), [](const Resultado& x) { return x.ok(); })), 1);
        const qint64 entrada = contagem("SELECT MAX(TransacaoID) FROM Transacao");
        r = transferirTransacao(contextoDeTeste(), transferencia(paraUnidade), id);
        QCOMPARE(r.situacao, Situacao::Duplicado);
        QCOMPARE(r.mensagem, mensagemJaTransferida(entrada));
        QCOMPARE(contagem("SELECT COUNT(*) FROM Transacao"), transacoes + 1);
        QCOMPARE(contagem("SELECT COUNT(*) FROM TransacaoProduto WHERE UnidadeOperacionalID = -2"), qint64(2));
    }

    // What was transferred is told by the entry's tie to its source, not by
    // a likeness: a source edited after its transfer stays transferred;
    // twenty distinct sales with identical lines each transfer once; an entry
    // the tie's removal (the entry deleted) frees the source again; an
    // entry made before transfers were tied still counts for its own source.
    void theTieDecides()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        QVERIFY(prepararTransferencias());
        Transacao origem = gravada(-2);
        qint64 entrada = 0;
        QVERIFY(transferirTransacao(contextoDeTeste(), transferencia(origem.cabecalho.id), entrada).ok());
        QCOMPARE(contagem("SELECT TransacaoOrigemID FROM TransacaoTransferida WHERE TransacaoEntradaID = ?", {entrada}),
                 origem.cabecalho.id);
        origem = *lerTransacao(test.db(), origem.cabecalho.id).valor();
        origem.itens[0].quantidade = Quantidade::inteiro(5);
        origem.itens[0].guardada = false;
        QVERIFY(gravarTransacao(contextoDeTeste(), origem).ok());
        qint64 outra = 0;
        Resultado r = transferirTransacao(contextoDeTeste(), transferencia(origem.cabecalho.id), outra);
        QCOMPARE(r.situacao, Situacao::Duplicado);
        QCOMPARE(r.mensagem, mensagemJaTransferida(entrada));

        int transferidas = 0;
        for (int i = 0; i < 20; ++i) {
            qint64 id = 0;
            r = transferirTransacao(contextoDeTeste(), transferencia(gravada(-2).cabecalho.id), id);
            if (r.ok())
                ++transferidas;
            else
                qWarning() << r.mensagem;
        }
        QCOMPARE(transferidas, 20);

        // The entry deleted: the source may be transferred again.
        const Transacao daEntrada = *lerTransacao(test.db(), entrada).valor();
        QVERIFY(excluirTransacao(contextoDeTeste(), daEntrada).ok());
        QVERIFY(transferirTransacao(contextoDeTeste(), transferencia(origem.cabecalho.id), outra).ok());

        // An entry from before the ties: copied from its source, untied.
        const qint64 antiga = gravada(-2).cabecalho.id;
        qint64 copiada = 0;
        QVERIFY(transferirTransacao(contextoDeTeste(), transferencia(antiga), copiada).ok());
        QVERIFY(executar("DELETE FROM TransacaoTransferida WHERE TransacaoEntradaID = ?", {copiada}));
        r = transferirTransacao(contextoDeTeste(), transferencia(antiga), outra);
        QCOMPARE(r.situacao, Situacao::Duplicado);
        QCOMPARE(r.mensagem, mensagemJaTransferida(copiada));
    }

    // A group that may use the transaction window and no other controlled
    // window: no key (F1 to F12, on every page) and no button of the window
    // opens one of them (F11 and the transfer window among them); each
    // opening is refused with the access box.
    void aGroupWithoutTheWindowsReachesNoneOfThem()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        QVERIFY(prepararTransferencias());
        const qint64 origem = gravada(-2).cabecalho.id;
        QVERIFY(executar("INSERT INTO GrupoUsuario (GrupoUsuarioID, Descricao) VALUES (5, 'Vendas')"));
        QVERIFY(executar("INSERT INTO Tela_GrupoUsuario (TelaID, GrupoUsuarioID, GravacaoExclusao) "
                         "SELECT TelaID, 5, 1 FROM Tela WHERE NomeForm = 'frmVenda'"));
        ScriptedDialogs dialogs;
        sessao().grupoUsuarioId = 5;
        auto* j = abrirJanelaComo<frmVenda>(
            janelas::frmVenda, QVariant::fromValue(ParametrosMovimento{.modo = TipoMovimento::Venda, .tipoNatureza = 2}));
        QVERIFY(j);
        QSet<QString> controladas;
        for (const QString& nome : WindowRegistry::instance().names())
            if (WindowRegistry::instance().isControlled(nome)
                && nome.compare(QLatin1String(janelas::frmVenda), Qt::CaseInsensitive) != 0)
                controladas << nome.toLower();
        QVERIFY(controladas.contains(QStringLiteral("frmtransf")));

        // What shows meanwhile; a modal window is closed as soon as it shows.
        QStringList mostradas;
        QTimer fechaModal;
        connect(&fechaModal, &QTimer::timeout, this, [&] {
            if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != j) {
                mostradas << modal->objectName().toLower();
                modal->close();
            }
        });
        fechaModal.start(0);
        const auto abertas = [&] {
            QStringList r;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && controladas.contains(w->objectName().toLower()))
                    r << w->objectName();
            for (const QString& n : std::as_const(mostradas))
                if (controladas.contains(n))
                    r << n;
            return r;
        };
        j->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(j));
        // F11 on a saved sale to a unit: the transfer window is refused.
        QVERIFY(j->carregar(origem));
        QTest::keyClick(j->cabecalho->txtNatureza, Qt::Key_F11);
        QVERIFY2(abertas().isEmpty(), qPrintable(abertas().join(u' ')));
        for (int pagina = 0; pagina < j->tabVenda->count(); ++pagina) {
            for (int tecla = Qt::Key_F1; tecla <= Qt::Key_F12; ++tecla) {
                QVERIFY(j->carregar(origem));
                j->tabVenda->setCurrentIndex(pagina);
                // A field of the page has the focus, as when the user types there.
                QWidget* foco = j->tabVenda->currentWidget();
                for (QLineEdit* campo : foco->findChildren<QLineEdit*>())
                    if (campo->isEnabled() && campo->isVisible()) {
                        foco = campo;
                        break;
                    }
                foco->setFocus();
                QTest::keyClick(foco, static_cast<Qt::Key>(tecla));
                QVERIFY2(abertas().isEmpty(), qPrintable(QStringLiteral("F%1: ").arg(tecla - Qt::Key_F1 + 1)
                                                           + abertas().join(u' ')));
            }
        }
        const QStringList textos = dialogs.texts();
        QVERIFY2(std::any_of(textos.begin(), textos.end(),
                             [](const QString& t) {
                                 return t.startsWith(QStringLiteral("Acesso não permitido à tela Transferência"));
                             }),
                 qPrintable(textos.join(u'|') + QStringLiteral(" / ") + mostradas.join(u' ')));
        const QList<QAbstractButton*> botoes = j->findChildren<QAbstractButton*>();
        for (QAbstractButton* botao : botoes) {
            if (botao->objectName() == QLatin1String("btnSair") || !j->isVisible())
                continue;
            QVERIFY(j->carregar(origem));
            botao->click();
            QVERIFY2(abertas().isEmpty(), qPrintable(botao->objectName() + QStringLiteral(": ") + abertas().join(u' ')));
        }
        fechaModal.stop();
        QCOMPARE(contagem("SELECT COUNT(*) FROM Transacao WHERE UnidadeOperacionalID = -2"), qint64(0));
        fecharJanela(j);
    }

    // F11 on a saved sale to a unit opens the window: the destination shown,
    // the buyer and the nature typed, Gravar; the entry's number shown.
    void transferThroughTheWindow()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        QVERIFY(prepararTransferencias());
        const qint64 origem = gravada(-2).cabecalho.id;
        ScriptedDialogs dialogs;
        auto* j = abrirJanelaComo<frmVenda>(
            janelas::frmVenda, QVariant::fromValue(ParametrosMovimento{.modo = TipoMovimento::Venda, .tipoNatureza = 2}));
        QVERIFY(j);
        // Not saved yet: told.
        QTest::keyClick(j->cabecalho->txtNatureza, Qt::Key_F11);
        QCOMPARE(dialogs.last()->text, QString::fromUtf8(kTransacaoNaoGravada));
        QVERIFY(j->carregar(origem));
        bool vista = false;
        QTimer::singleShot(0, [&] {
            auto* t = qobject_cast<frmTransf*>(QApplication::activeModalWidget());
            QVERIFY2(t, "the transfer window did not open");
            vista = true;
            const FecharAoSair guarda{qobject_cast<QDialog*>(QApplication::activeModalWidget())};
            QVERIFY(QTest::qWaitForWindowActive(t));
            QCOMPARE(t->windowTitle(), QStringLiteral("Transferência entre Unidades Operacionais [Itens de Estqoue]"));
            QCOMPARE(t->txtDestino->text(), QStringLiteral("FILIAL CAMPINAS - 11.444.777/0002-42"));
            QCOMPARE(t->txtDataTransacao->data().value_or(QDate()), contextoDeTeste().data);
            QVERIFY(t->cmbCusto->currentIndex() >= 0);
            QVERIFY(t->txtTransacao->text().isEmpty());
            // Nothing chosen: refused on the buyer.
            t->btnGravar->click();
            QVERIFY(t->txtTransacao->text().isEmpty());
            t->txtVendedor->setFocus();
            t->txtVendedor->setText(QStringLiteral("39053344705"));
            QTest::keyClick(t->txtVendedor, Qt::Key_Return);
            QCOMPARE(tagCampoId(t->cmbVendedor), qint64(80));
            t->txtNatureza->setFocus();
            t->txtNatureza->setText(QStringLiteral("1152"));
            QTest::keyClick(t->txtNatureza, Qt::Key_Return);
            QCOMPARE(tagCampoId(t->cmbNatureza), qint64(5));
            QCOMPARE(t->focusWidget(), t->btnGravar);
            dialogs.queueAnswer(DialogAnswer::Yes);
            t->btnGravar->click();
            QCOMPARE(t->txtTransacao->text().size(), 5);
            salvarImagemJanela(t, "frmTransf");
            QTest::keyClick(t, Qt::Key_Escape);
        });
        QTest::keyClick(j->cabecalho->txtNatureza, Qt::Key_F11);
        QVERIFY(vista);
        QVERIFY(dialogs.texts().contains(QStringLiteral("Confirma a transferência ?")));
        QCOMPARE(contagem("SELECT COUNT(*) FROM Transacao WHERE UnidadeOperacionalID = -2 AND SensoID = 1"), qint64(1));
        fecharJanela(j);
    }
};

QTEST_MAIN(TestTransferencia)
#include "tst_transferencia.moc"
