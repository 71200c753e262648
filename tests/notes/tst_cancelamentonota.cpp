// Cancelling a note on each engine: found by its number in the unit's
// picture, its transaction emptied (lines, installments, stock held by
// others gone, situation 13, totals zero) and the note marked with its
// reason, all in one write; the refusals; and the window as the user drives
// it, with the two questions and a cancelled note loading read-only.
#include "EmissaoFixture.h"
#include "JanelaModal.h"
#include "registers/RegistersFixture.h"
#include "support/SchemaFixture.h"

#include "common/messages/StatusMessage.h"
#include "common/session/Session.h"
#include "common/sql/NullValues.h"
#include "common/ui/FieldValues.h"
#include "common/ui/WindowRegistry.h"
#include "notes/RegistrarNotas.h"
#include "notes/cancelamento/CancelamentoNota.h"
#include "notes/emissao/RegistroNotas.h"
#include "notes/numeracao/NumeracaoNota.h"
#include "notes/windows/frmCanNF.h"
#include "notes/windows/frmPreviaNota.h"
#include "platform/db/Database.h"
#include "platform/printing/RecordingPrinter.h"
#include "platform/ui/ScriptedDialogs.h"
#include "registers/pattern/ListaPesquisa.h"

#include <QApplication>
#include <QDir>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <QSemaphore>
#include <QThread>

#include <functional>
#include <memory>

using namespace tarvelune;
using namespace tarvelune::notas;
using namespace tarvelune::test;
using transacoes::TipoTransacao;

namespace {

// The first column of a one-value query as an integer, with null read through gfNuloInteiro.
qint64 quantos(const QString& texto, const QVariantList& valores = {})
{
    return gfNuloInteiro(bancoAtual().scalar(SqlStatement(texto, valores)));
}

// A sale with its note 000045 (picture "00000" afterwards, as in the window's
// examples), and the reason 3 "Devolução" beside the reserved -1
// "Requisições de Itens" of every database.
qint64 vendaComNota(const ContextoOperacao& contexto)
{
    const qint64 venda = gravarVendaParaNota(contexto, TipoTransacao::VendaPrestacao);
    // The note is registered as 45 under the "000000" picture set by prepararEmissao; any failed
    // step returns 0, so the callers' QVERIFY(venda) stops the test.
    if (!venda || !registrarNotas(contexto, {impressa(contexto.conexao(), venda, 45)}, {}).ok())
        return 0;
    // The stored number and the picture are both rewritten to five digits, so a lookup of "45"
    // must be padded to match "00045".
    if (!executar("UPDATE NotaFiscal SET NumeroNota = '00045' WHERE TransacaoID = ?", {venda})
        || !executar("UPDATE ConfiguracaoUnidadeOperacional SET FormatacaoNumeroNota = '00000' WHERE UnidadeOperacionalID = 7")
        || !executar("INSERT INTO MotivoAcerto (MotivoAcertoID, Descricao, UnidadeOperacionalID) VALUES (3, 'Devolução', 7)"))
        return 0;
    return venda;
}

} // namespace

// Each slot opens its own schema database, so the sale and its note are made anew every time.
class TestCancelamentoNota : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test slot: resets the registers session and registers the note windows, so
    // abrirJanelaComo can open frmCanNF.
    void init()
    {
        prepararSessaoCadastros();
        sessao().tipoEmpresa = QStringLiteral("123");
        registrarJanelasNotas(WindowRegistry::instance());
    }

    void carregarPeloNumero_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<bool>("achada");
        // A short number must be padded with the unit's picture before it matches; a number with
        // no note gives an empty result, not an error.
        QTest::newRow("curto") << "45" << true;
        QTest::newRow("na máscara") << "00045" << true;
        QTest::newRow("outro") << "46" << false;
    }
    void carregarPeloNumero()
    {
        QFETCH(QString, digitado);
        QFETCH(bool, achada);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararEmissao());
        const ContextoOperacao contexto = contextoDeTeste(&db.db());
        const qint64 venda = vendaComNota(contexto);
        QVERIFY(venda);
        // {3} is the series searched, the one the note was registered in; ok() holds even when
        // nothing is found.
        const auto lida = carregarNota(contexto, digitado, {3});
        QVERIFY2(lida.ok(), qPrintable(lida.erro()));
        QCOMPARE(lida->has_value(), achada);
        if (achada) {
            QCOMPARE((*lida)->transacao, venda);
            QCOMPARE((*lida)->clienteNome, QStringLiteral("Cliente Teste"));
            QVERIFY((*lida)->total > Dinheiro());
            QVERIFY(!(*lida)->cancelada);
        }
        // Another series, or another unit, does not find it.
        QVERIFY(!carregarNota(contexto, digitado, {1, 4, 5, 6})->has_value());
        // Unit -2 is kUnidadeB, which has no notes.
        QVERIFY(!carregarNota(contextoDeTeste(&db.db(), -2), digitado, {3})->has_value());
    }

    // The cancellation empties the transaction and marks the note; a second
    // one is refused, as are no reason and the reserved one.
    void cancelarEsvaziaATransacao()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararEmissao());
        const ContextoOperacao contexto = contextoDeTeste(&db.db());
        const qint64 venda = vendaComNota(contexto);
        QVERIFY(venda);
        // The sale must have installments before the cancellation, or the zero counts below would
        // prove nothing.
        QVERIFY(quantos("SELECT COUNT(*) FROM Lancamento WHERE TransacaoID = ?", {venda}) > 0);

        // Reason 0 and kMotivoReservado are refused, and read-only permission gives SemPermissao;
        // none of these may touch the two item lines counted next.
        QCOMPARE(cancelarNota(contexto, venda, 0).situacao, Situacao::Recusado);
        QCOMPARE(cancelarNota(contexto, venda, kMotivoReservado).situacao, Situacao::Recusado);
        QCOMPARE(cancelarNota(contextoDeTeste(&db.db(), 7, PermissaoTela::Leitura), venda, 3).situacao,
                 Situacao::SemPermissao);
        QCOMPARE(quantos("SELECT COUNT(*) FROM TransacaoProduto WHERE TransacaoID = ?", {venda}), qint64(2));

        const Resultado r = cancelarNota(contexto, venda, 3);
        QVERIFY2(r.ok(), qPrintable(r.mensagem + ' ' + r.detalhe));
        // All four kinds of row are gone after the one call, stock held by others included.
        for (const char* tabela : {"Lancamento", "TransacaoProduto", "TransacaoServico", "EstoqueTerceiro"})
            QCOMPARE(quantos(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TransacaoID = ?").arg(QLatin1String(tabela)),
                            {venda}),
                     qint64(0));
        Rows t = bancoAtual().query(SqlStatement("SELECT * FROM Transacao WHERE TransacaoID = ?", {venda}));
        QVERIFY(t.next());
        QCOMPARE(gfNuloInteiro(t.value("SituacaoID")), qint64(13));
        // Every header total must read zero, and the freight-paid flag must be cleared.
        for (const char* total : {"ValorBaseCalculoICMS", "ValorTotalProdutos", "ValorTotalICMS", "ValorTotalIPI",
                                  "ValorFrete", "ValorTotalTransacao", "ValorTotalServicos", "ValorTotalISSRetido",
                                  "ValorTotalISSDevido", "ValorTotalPISRetido", "ValorTotalIRRFRetido",
                                  "ValorTotalINSSRetido"})
            QVERIFY2(gfNuloNumero(t.value(QLatin1String(total))) == 0.0, total);
        QVERIFY(!gfNuloSimNao(t.value("FretePagoPessoa")));
        Rows n = bancoAtual().query(SqlStatement("SELECT Cancelado, MotivoID, NumeroNota FROM NotaFiscal WHERE TransacaoID = ?", {venda}));
        QVERIFY(n.next());
        QVERIFY(gfNuloSimNao(n.value("Cancelado")));
        QCOMPARE(gfNuloInteiro(n.value("MotivoID")), qint64(3));
        // The number stays in its five-digit stored form.
        QCOMPARE(gfNuloTexto(n.value("NumeroNota")), QStringLiteral("00045"));

        // Still found, as cancelled, with its reason; not cancelled twice.
        const auto lida = carregarNota(contexto, QStringLiteral("45"), {3});
        QVERIFY(lida.ok() && lida->has_value());
        QVERIFY((*lida)->cancelada);
        QCOMPARE((*lida)->motivoDescricao, QStringLiteral("Devolução"));
        QCOMPARE((*lida)->total, Dinheiro());
        // A second cancellation is refused, with kNotaJaCancelada as its message.
        const Resultado segunda = cancelarNota(contexto, venda, 3);
        QCOMPARE(segunda.situacao, Situacao::Recusado);
        QCOMPARE(segunda.mensagem, QString::fromUtf8(kNotaJaCancelada));
        // The cancelled note keeps its number in the series.
        QCOMPARE(*proximoNumeroNota(db.db(), 7, 3), qint64(46));
    }

    // A header save of a sale loaded before its note is cancelled, and the
    // cancellation, at once, each on its own workstation: the cancelled sale
    // keeps no total, line or installment, whichever goes first (the save
    // that comes second is refused as changed by another workstation). Rounds:
    // TARVELUNE_RODADAS_CORRIDA, at least 10.
    void cancelamentoEGravacaoAoMesmoTempo()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararEmissao());
        QVERIFY(executar("INSERT INTO MotivoAcerto (MotivoAcertoID, Descricao, UnidadeOperacionalID) VALUES (3, 'Devolução', 7)"));
        const ContextoOperacao contexto = contextoDeTeste(&db.db());
        // Each thread opens its own connection from these parameters, so the save and the
        // cancellation run as two workstations.
        const ConnectionParameters parametros = db.parameters();
        const int rodadas = std::max(10, qEnvironmentVariableIntValue("TARVELUNE_RODADAS_CORRIDA"));
        qint64 venda = 0;
        // Written by the main thread before each round's releases and read by the save thread only
        // after its acquire, so the semaphores order the access.
        transacoes::Transacao carregada; // as the sale window loaded it, before the cancellation
        // One start semaphore per station lets both begin each round together; terminou receives
        // one release per station per round.
        QSemaphore comecar[2];
        QSemaphore terminou;
        QStringList falhas[2]; // each station its own
        int salvas = 0;
        const auto estacao = [&](int qual) {
            // Each thread serves every round on one connection, waiting for its start signal each
            // time.
            return QThread::create([&, qual] {
                Database conexao;
                const bool aberta = conexao.open(parametros);
                const ContextoOperacao aqui = contextoDeTeste(&conexao);
                for (int i = 0; i < rodadas; ++i) {
                    comecar[qual].acquire();
                    // A failed connection is recorded every round, but terminou is still released,
                    // so the main thread does not wait out its timeout.
                    if (!aberta) {
                        falhas[qual] << conexao.openError();
                    } else if (qual == 0) {
                        // A freight of 12.34 makes a save that lands after the cancellation show
                        // up as ValorFrete <> 0.
                        transacoes::Transacao t = carregada;
                        t.cabecalho.valorFrete = Dinheiro::deCentavos(1234);
                        const Resultado r = transacoes::gravarTransacao(aqui, t);
                        // A refused save is the expected outcome when the cancellation went first;
                        // any other failure is recorded.
                        if (r.ok())
                            ++salvas;
                        else if (r.situacao != Situacao::Recusado)
                            falhas[qual] << r.mensagem + ' ' + r.detalhe;
                    } else {
                        // The cancellation must succeed whichever station goes first.
                        const Resultado r = cancelarNota(aqui, venda, 3);
                        if (!r.ok())
                            falhas[qual] << r.mensagem + ' ' + r.detalhe;
                    }
                    terminou.release();
                }
            });
        };
        std::unique_ptr<QThread> gravacao(estacao(0));
        std::unique_ptr<QThread> cancelamento(estacao(1));
        // Both threads start before the first round and block on their semaphores until the main
        // thread has a sale ready.
        gravacao->start();
        cancelamento->start();
        int corrompidas = 0;
        for (int i = 0; i < rodadas; ++i) {
            // Each round uses a fresh sale with its own note number, 45 plus the round.
            venda = gravarVendaParaNota(contexto, TipoTransacao::VendaPrestacao);
            QVERIFY(venda);
            QVERIFY(registrarNotas(contexto, {impressa(db.db(), venda, 45 + i)}, {}).ok());
            const Lido<std::optional<transacoes::Transacao>> lida = transacoes::lerTransacao(db.db(), venda);
            QVERIFY(lida && lida->has_value());
            // The copy the save thread writes back, loaded before either station starts.
            carregada = **lida;
            comecar[0].release();
            comecar[1].release();
            // Both stations must report within 60 seconds, or the round fails.
            QVERIFY(terminou.tryAcquire(2, 60000));
            // Counts what the cancellation should have removed: installments, item lines, or a
            // header with any total or with a situation other than 13.
            const qint64 restos =
                quantos("SELECT COUNT(*) FROM Lancamento WHERE TransacaoID = ?", {venda})
                + quantos("SELECT COUNT(*) FROM TransacaoProduto WHERE TransacaoID = ?", {venda})
                + quantos("SELECT COUNT(*) FROM Transacao WHERE TransacaoID = ? AND (ValorTotalTransacao <> 0 "
                          "OR ValorFrete <> 0 OR ValorTotalProdutos <> 0 OR SituacaoID <> 13)",
                          {venda});
            if (restos > 0)
                ++corrompidas;
        }
        // After the last round each thread leaves its loop; both must end within 60 seconds.
        QVERIFY(gravacao->wait(60000));
        QVERIFY(cancelamento->wait(60000));
        QVERIFY2(falhas[0].isEmpty() && falhas[1].isEmpty(), qPrintable((falhas[0] + falhas[1]).join('\n')));
        QCOMPARE(corrompidas, 0);
        // salvas shows how often the save won the race; it is reported, not checked.
        qInfo() << "rodadas:" << rodadas << "gravações antes do cancelamento:" << salvas;
    }

    // The window: a number that does not exist; the reserved reason; the
    // second question answered "no" leaving the note as it was but the
    // window cleared; "yes" cancelling; the cancelled note loading read-only.
    void janelaDeCancelamento()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararEmissao());
        const qint64 venda = vendaComNota(contextoDeTeste(&db.db()));
        QVERIFY(venda);
        // Answers the window's questions from a queue and records each text shown.
        ScriptedDialogs dialogs;
        RecordingPrinter impressora;
        auto* janela = abrirJanelaComo<frmCanNF>("frmCanNF");
        QVERIFY(janela);
        QCOMPARE(janela->windowTitle(), QStringLiteral("Cancelamento de Nota Fiscal"));
        QCOMPARE(janela->cmbTipoNF->currentText(), QStringLiteral("Produtos"));
        // The note belongs to a sale with services, so the window searches the Serviços type.
        janela->cmbTipoNF->setCurrentIndex(janela->cmbTipoNF->findText(QStringLiteral("Serviços")));

        janela->txtNota->setText(QStringLiteral("46"));
        janela->bntRaioNota->click();
        // The missing number is shown padded to the unit's five-digit picture.
        QCOMPARE(currentStatusText().trimmed(), QStringLiteral("Nota fiscal número  00046 não existe no Banco de Dados."));
        QVERIFY(janela->panTransacao->text().isEmpty());

        janela->txtNota->setText(QStringLiteral("45"));
        janela->bntRaioNota->click();
        QCOMPARE(janela->panTransacao->text(), QString::number(venda));
        QCOMPARE(janela->panCliente->text(), QStringLiteral("Cliente Teste"));
        QVERIFY(janela->btnGravar->isEnabled());

        // The reserved reason is named twice and the list emptied.
        janela->cmbMotivo_DropDown();
        // -1 is the reserved reason present in every database.
        const int reservado = janela->cmbMotivo->findData(qint64(-1));
        QVERIFY(reservado >= 0);
        janela->cmbMotivo_Click(reservado);
        QCOMPARE(dialogs.texts().constLast(),
                 QStringLiteral("Requisições de Itens deve ser efetuado através da tela \"Requisições de Itens\""));
        // Choosing the reserved reason empties the list and resets the chosen id to 0, so saving
        // cannot use it.
        QCOMPARE(janela->cmbMotivo->count(), 0);
        QCOMPARE(tagCampoId(janela->cmbMotivo), qint64(0));

        janela->cmbMotivo_DropDown();
        janela->cmbMotivo_Click(janela->cmbMotivo->findData(qint64(3)));
        QCOMPARE(tagCampoId(janela->cmbMotivo), qint64(3));
        dialogs.clear();
        // The first question is answered yes and the second no, so no note is cancelled but the
        // window is cleared.
        dialogs.queueAnswer(DialogAnswer::Yes);
        dialogs.queueAnswer(DialogAnswer::No);
        janela->btnGravar->click();
        QCOMPARE(dialogs.texts().size(), 2);
        QVERIFY(dialogs.texts()[1].startsWith(QStringLiteral("Atenção: \rApós realizar o cancelamento da nota fiscal")));
        QCOMPARE(quantos("SELECT COUNT(*) FROM NotaFiscal WHERE Cancelado = 1"), qint64(0));
        QVERIFY(janela->txtNota->text().isEmpty());
        QVERIFY(janela->panTransacao->text().isEmpty());

        // Cancelled for real; the cancelled copy is offered and shown marked.
        janela->txtNota->setText(QStringLiteral("00045"));
        janela->bntRaioNota->click();
        janela->cmbMotivo_DropDown();
        janela->cmbMotivo_Click(janela->cmbMotivo->findData(qint64(3)));
        dialogs.clear();
        // Three yeses: the two questions and the offer to view and print the cancelled copy.
        dialogs.queueAnswer(DialogAnswer::Yes);
        dialogs.queueAnswer(DialogAnswer::Yes);
        dialogs.queueAnswer(DialogAnswer::Yes);
        QStringList sobrepostos;
        // The preview opens modally inside the click below, so its texts are read, and it is
        // closed, from a timer that waits for it to appear.
        quandoAberta<frmPreviaNota>([&](frmPreviaNota* previa) {
            sobrepostos = previa->textosSobrepostos();
            previa->btnCancelar->click();
        });
        janela->btnGravar->click();
        QCOMPARE(dialogs.texts().constLast(), QStringLiteral("Deseja visualizar e imprimir a via cancelada da Nota Fiscal ?"));
        // The preview overlays CANCELADA on the copy it shows.
        QVERIFY(sobrepostos.contains(QStringLiteral("CANCELADA")));
        QVERIFY(sobrepostos.contains(QStringLiteral("Instalação")));
        QCOMPARE(quantos("SELECT COUNT(*) FROM NotaFiscal WHERE Cancelado = 1 AND MotivoID = 3"), qint64(1));
        QCOMPARE(quantos("SELECT COUNT(*) FROM TransacaoProduto WHERE TransacaoID = ?", {venda}), qint64(0));

        // Reloading the cancelled note shows its reason and a zero total, and disables saving.
        janela->txtNota->setText(QStringLiteral("45"));
        janela->bntRaioNota->click();
        QCOMPARE(janela->cmbMotivo->currentText(), QStringLiteral("Devolução"));
        QVERIFY(!janela->btnGravar->isEnabled());
        QCOMPARE(janela->panTotalNota->text(), QStringLiteral("0,00"));
        fecharJanela(janela);
    }

    // For the documentation: TARVELUNE_SCREENSHOTS=folder, under Xvfb.
    void screenshots()
    {
        const QString destino = qEnvironmentVariable("TARVELUNE_SCREENSHOTS");
        // Runs only when a folder is named and the engine is SQLite.
        if (destino.isEmpty() || testEngine() != TestEngine::Sqlite)
            QSKIP("TARVELUNE_SCREENSHOTS names no folder");
        QVERIFY(QDir().mkpath(destino));
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararEmissao());
        // Readable names for the picture.
        QVERIFY(executar("UPDATE Pessoa SET Nome = 'Ferragens Albuquerque Ltda' WHERE PessoaID = 50"));
        QVERIFY(executar("UPDATE Pessoa SET Nome = 'João Vendedor', CpfCnpj = '11144477735' WHERE PessoaID = 2"));
        QVERIFY(vendaComNota(contextoDeTeste(&db.db())));
        ScriptedDialogs dialogs;
        auto* janela = abrirJanelaComo<frmCanNF>("frmCanNF");
        QVERIFY(janela);
        janela->cmbTipoNF->setCurrentIndex(janela->cmbTipoNF->findText(QStringLiteral("Serviços")));
        janela->txtNota->setText(QStringLiteral("45"));
        janela->bntRaioNota->click();
        janela->cmbMotivo_DropDown();
        // The index is set before the click handler, so the combo shows the chosen reason.
        janela->cmbMotivo->setCurrentIndex(janela->cmbMotivo->findData(qint64(3)));
        janela->cmbMotivo_Click(janela->cmbMotivo->currentIndex());
        janela->show();
        // Gives the window time to paint before it is grabbed.
        QTest::qWait(50);
        QVERIFY(janela->grab().save(QDir(destino).filePath("frmCanNF.png")));
        fecharJanela(janela);
    }
};

// The windows under test need a full QApplication.
QTEST_MAIN(TestCancelamentoNota)
#include "tst_cancelamentonota.moc"
