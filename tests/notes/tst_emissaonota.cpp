// Numbering and recording of notes on each engine: the three series of a
// unit, the unit's number picture, a run recorded only when confirmed, and
// two workstations racing for one number ending with distinct numbers.
#include "EmissaoFixture.h"
#include "support/SchemaFixture.h"

#include "common/sql/NullValues.h"
#include "common/sql/UnidadeTrabalho.h"
#include "notes/emissao/CandidatosNota.h"
#include "notes/emissao/RegistroNotas.h"
#include "notes/numeracao/NumeracaoNota.h"
#include "platform/db/Database.h"
#include "platform/system/Workstation.h"

#include <QMutex>
#include <QSemaphore>
#include <QThread>
#include <QtTest>

#include <memory>

using namespace tarvelune;
using namespace tarvelune::notas;
using namespace tarvelune::test;
using transacoes::TipoTransacao;

namespace {

// Runs a one-value query, usually a COUNT, and reads the result through gfNuloInteiro, so the
// checks compare plain qint64 values.
qint64 contar(Database& db, const QString& texto, const QVariantList& valores = {})
{
    return gfNuloInteiro(db.scalar(SqlStatement(texto, valores)));
}

// Reads the note number exactly as stored, which is text. The tests compare it with zero-padded
// strings such as "000045", so this also checks the picture applied on recording.
QString numeroDa(Database& db, qint64 transacao)
{
    return gfNuloTexto(db.scalar(SqlStatement("SELECT NumeroNota FROM NotaFiscal WHERE TransacaoID = ?", {transacao})));
}

// Asks for the next formatted number of unit 7 for the given note kind. On failure it returns
// "erro: " followed by the reason, so a failed QCOMPARE prints why the number could not be read.
QString proximo(Database& db, int tipo)
{
    const Lido<QString> p = proximoNumeroNotaFormatado(db, 7, tipo);
    return p ? *p : QStringLiteral("erro: ") + p.erro();
}

} // namespace

// Each slot opens its own schema database through TARVELUNE_OPEN_SCHEMA_DATABASE. The numbering
// checks all work on unit 7, the unit the helpers above ask numbers for.
class TestEmissaoNota : public QObject {
    Q_OBJECT

private slots:
    // Runs before every slot, so each test starts from the session prepararSessaoCadastros sets
    // up.
    void init() { prepararSessaoCadastros(); }

    // Each row gives a number, a picture made of zeros, and the text expected. The test runs the
    // number through formatarNumeroNota and then parses the text back.
    void formatoDoNumero_data()
    {
        QTest::addColumn<qint64>("numero");
        QTest::addColumn<QString>("formatacao");
        QTest::addColumn<QString>("esperado");
        // 45 under a six-zero picture is padded to six digits, which gives "000045".
        QTest::newRow("zeros à esquerda") << qint64(45) << "000000" << "000045";
        QTest::newRow("série vazia") << qint64(0) << "000000" << "000000";
        // A number longer than the picture is kept whole: 1234567 under "00000" stays "1234567".
        QTest::newRow("mais dígitos que a máscara") << qint64(1234567) << "00000" << "1234567";
        // An empty picture adds no padding, so 45 stays "45".
        QTest::newRow("sem máscara") << qint64(45) << "" << "45";
    }
    void formatoDoNumero()
    {
        QFETCH(qint64, numero);
        QFETCH(QString, formatacao);
        QFETCH(QString, esperado);
        QCOMPARE(formatarNumeroNota(numero, formatacao), esperado);
        // Parsing the formatted text must give back the same number, so padding never changes a
        // note's value.
        QCOMPARE(valorNumeroNota(esperado), std::optional<qint64>(numero));
    }

    // Three series per unit: sales with other exits and entries, services,
    // and sales with services; an empty series proposes 1; the next number
    // follows the highest, compared as a number; another unit counts apart.
    void tresSeriesPorUnidade()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        QVERIFY(prepararEmissao());
        const ContextoOperacao contexto = contextoDeTeste(&test.db());
        // Before any note is stored, every kind from 1 to 4 proposes "000001".
        for (int tipo : {1, 2, 3, 4})
            QCOMPARE(proximo(test.db(), tipo), QStringLiteral("000001"));

        // One sale of each transaction type. Each call returns the transaction id, and the check
        // below requires all four to be nonzero.
        const qint64 venda = gravarVendaParaNota(contexto);
        const qint64 outra = gravarVendaParaNota(contexto, TipoTransacao::OutraSaida);
        const qint64 servico = gravarVendaParaNota(contexto, TipoTransacao::Prestacao);
        const qint64 mista = gravarVendaParaNota(contexto, TipoTransacao::VendaPrestacao);
        QVERIFY(venda && outra && servico && mista);
        // Stored under an older, shorter picture: still compared as a number.
        QVERIFY(executar("INSERT INTO NotaFiscal (NotaFiscalID, TransacaoID, NumeroNota, UnidadeOperacionalID) "
                         "VALUES (1, ?, '99', 7)",
                         {venda}));
        // One run records three printed notes: 100 for the other exit, 7 for the service and 45
        // for the mixed sale. The first sale already holds '99', stored directly above.
        Resultado r = registrarNotas(contexto, {impressa(contexto.conexao(), outra, 100), impressa(contexto.conexao(), servico, 7), impressa(contexto.conexao(), mista, 45)}, {});
        QVERIFY2(r.ok(), qPrintable(r.mensagem + ' ' + r.detalhe));
        QCOMPARE(numeroDa(test.db(), outra), QStringLiteral("000100"));
        // Kinds 1, 4 and 5 share one series. Its highest number is 100, not the text '99' (which
        // would sort above '000100' as text), so the next number is 101.
        QCOMPARE(proximo(test.db(), 1), QStringLiteral("000101"));
        QCOMPARE(proximo(test.db(), 4), QStringLiteral("000101"));
        QCOMPARE(proximo(test.db(), 5), QStringLiteral("000101"));
        // The services series holds only 7, so it proposes 8.
        QCOMPARE(proximo(test.db(), 2), QStringLiteral("000008"));
        // The mixed series holds 45, so it proposes 46.
        QCOMPARE(proximo(test.db(), 3), QStringLiteral("000046"));
        // Another unit's notes do not move this unit's series.
        QVERIFY(executar("INSERT INTO NotaFiscal (NotaFiscalID, TransacaoID, NumeroNota, UnidadeOperacionalID) "
                         "VALUES (50, ?, '000900', -2)",
                         {venda}));
        // A note of unit -2 numbered 900 leaves unit 7's next number at 101.
        QCOMPARE(proximo(test.db(), 1), QStringLiteral("000101"));
    }

    // Confirmed: one row per note with the typed exit date and time, the
    // installments tied to it; the transactions leave the candidate list.
    void confirmacaoGravaNotasEParcelas()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        QVERIFY(prepararEmissao());
        const ContextoOperacao contexto = contextoDeTeste(&test.db());
        const qint64 a = gravarVendaParaNota(contexto);
        const qint64 b = gravarVendaParaNota(contexto);
        QVERIFY(a && b);
        // Lists the transactions still waiting for a note at this workstation. Both sales recorded
        // above must appear.
        const auto candidatos = montarCandidatos(contexto, workstationId(), 1, 1);
        QVERIFY2(candidatos.ok(), qPrintable(candidatos.erro()));
        QCOMPARE(candidatos->size(), 2);
        // The candidate's text is laid out in fixed-width columns: kind, sale date, then client.
        QVERIFY(candidatos->at(0).texto().startsWith(QStringLiteral("Saída    10/03/2024     Cliente Teste")));

        // The exit date (11 March) and time (14:30) are typed for the whole run. The emission date
        // comes from the sale, which is dated 10 March.
        const Resultado r = registrarNotas(contexto, {impressa(contexto.conexao(), a, 45), impressa(contexto.conexao(), b, 46)},
                                           {QDate(2024, 3, 11), QTime(14, 30)});
        QVERIFY2(r.ok(), qPrintable(r.mensagem + ' ' + r.detalhe));
        QCOMPARE(numeroDa(test.db(), a), QStringLiteral("000045"));
        QCOMPARE(numeroDa(test.db(), b), QStringLiteral("000046"));
        Rows nota = test.db().query(SqlStatement(
            "SELECT NotaFiscalID, DataEmissao, DataEntradaSaida, HoraEntradaSaida, UnidadeOperacionalID "
            "FROM NotaFiscal WHERE TransacaoID = ?",
            {a}));
        QVERIFY(nota.next());
        QCOMPARE(gfNuloData(nota.value("DataEmissao")), QDate(2024, 3, 10));
        QCOMPARE(gfNuloData(nota.value("DataEntradaSaida")), QDate(2024, 3, 11));
        // The typed time is stored as four-digit text with no separator.
        QCOMPARE(gfNuloTexto(nota.value("HoraEntradaSaida")), QStringLiteral("1430"));
        QCOMPARE(gfNuloInteiro(nota.value("UnidadeOperacionalID")), qint64(7));
        const qint64 id = gfNuloInteiro(nota.value("NotaFiscalID"));
        // All three installments of sale a carry the new note's id.
        QCOMPARE(contar(test.db(), "SELECT COUNT(*) FROM Lancamento WHERE TransacaoID = ? AND NotaFiscalID = ?",
                        {a, id}),
                 qint64(3));
        // No installment of sale b is left without its note.
        QCOMPARE(contar(test.db(), "SELECT COUNT(*) FROM Lancamento WHERE TransacaoID = ? AND NotaFiscalID IS NULL",
                        {b}),
                 qint64(0));
        // Once recorded, both sales leave the candidate list.
        const auto depois = montarCandidatos(contexto, workstationId(), 1, 1);
        QVERIFY(depois.ok());
        QVERIFY(depois->isEmpty());
    }

    // A number another workstation recorded meanwhile, or a transaction it
    // noted meanwhile: nothing of the run is written, and the refusal names
    // the number to print again from.
    void conflitoNaoGravaNada()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        QVERIFY(prepararEmissao());
        const ContextoOperacao contexto = contextoDeTeste(&test.db());
        const qint64 a = gravarVendaParaNota(contexto);
        const qint64 b = gravarVendaParaNota(contexto);
        const qint64 c = gravarVendaParaNota(contexto);
        // Sale c is recorded with 46 first, as another workstation would have done.
        QVERIFY(registrarNotas(contexto, {impressa(contexto.conexao(), c, 46)}, {}).ok());

        // The run reuses 46 and is refused as a duplicate. The message names the taken number and
        // tells the user to reprint from the next one, 47.
        Resultado r = registrarNotas(contexto, {impressa(contexto.conexao(), a, 45), impressa(contexto.conexao(), b, 46)}, {});
        QCOMPARE(r.situacao, Situacao::Duplicado);
        QCOMPARE(r.mensagem, QStringLiteral("Outra estação de trabalho gravou a Nota Fiscal número 000046 desta série. "
                                            "Imprima as notas novamente a partir do número 000047."));
        // Only c's note exists: the refusal also dropped note 45 of sale a, which had no conflict
        // of its own.
        QCOMPARE(contar(test.db(), "SELECT COUNT(*) FROM NotaFiscal"), qint64(1));
        // The three installments carrying a note id are c's own.
        QCOMPARE(contar(test.db(), "SELECT COUNT(*) FROM Lancamento WHERE NotaFiscalID IS NOT NULL"), qint64(3));

        // Sale c is offered again under a free number, 47. It is still refused, because c already
        // holds note 46.
        r = registrarNotas(contexto, {impressa(contexto.conexao(), c, 47)}, {});
        QCOMPARE(r.situacao, Situacao::Duplicado);
        QVERIFY(r.mensagem.contains(QStringLiteral("já possui a Nota Fiscal número 000046")));
        QCOMPARE(contar(test.db(), "SELECT COUNT(*) FROM NotaFiscal"), qint64(1));
    }

    // A note printed from a sale, then recorded while another workstation's
    // edit of the sale (a line's quantity) is written but not yet committed:
    // the record waits for the edit and refuses, naming the sale and both
    // totals; no note stands over lines it did not print, and no installment
    // of a sale with a note lacks it. Rounds: TARVELUNE_RODADAS_CORRIDA.
    void aNoteRecordedWhileItsSaleIsEdited()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        QVERIFY(prepararEmissao());
        const ContextoOperacao edicao = contextoDeTeste(&test.db());
        const ConnectionParameters parametros = test.parameters();
        // The number of rounds comes from the environment. When the variable is unset or zero,
        // std::max makes it one round.
        const int rodadas = std::max(1, qEnvironmentVariableIntValue("TARVELUNE_RODADAS_CORRIDA"));
        // Counts rounds that end with a note on the sale while one of its installments lacks the
        // note or a line already shows the edited quantity of 7. It must stay at zero.
        int corrompidas = 0;
        for (int rodada = 0; rodada < rodadas; ++rodada) {
            const qint64 venda = gravarVendaParaNota(edicao);
            QVERIFY(venda);
            // The note is printed before the edit, with number 100 plus the round, so each round
            // uses a number not taken yet.
            const NotaImpressa nota = impressa(test.db(), venda, 100 + rodada);
            const Lido<std::optional<transacoes::Transacao>> lida = transacoes::lerTransacao(test.db(), venda);
            QVERIFY(lida && lida->has_value());
            transacoes::Transacao editada = **lida;
            editada.itens[0].quantidade = Quantidade::inteiro(7);
            editada.itens[0].guardada = false;

            // podeGravar holds the recording thread until the edit is written. terminou lets the
            // edit wait a while for the recording before it commits.
            QSemaphore podeGravar;
            QSemaphore terminou;
            Resultado daNota;
            std::unique_ptr<QThread> emissao(QThread::create([&] {
                // A connection of its own, so the recording runs in its own transaction, as
                // another workstation would.
                Database db;
                if (!db.open(parametros)) {
                    // A failed open becomes the round's result, so the later check on Recusado
                    // fails and shows the error.
                    daNota = Resultado::falhou(db.openError());
                } else {
                    podeGravar.acquire();
                    daNota = registrarNotas(contextoDeTeste(&db), {nota}, {});
                }
                // Released on both paths, so the editing side stops waiting as soon as the thread
                // is done.
                terminou.release();
            }));
            emissao->start();
            // The lambda runs inside gravarDocumento's write, so the edited sale stays uncommitted
            // until the lambda returns.
            const Resultado daEdicao = gravarDocumento(edicao, [&](Escrita&) {
                if (Resultado r = transacoes::gravarTransacao(edicao, editada); !r.ok())
                    return r;
                // Written, not committed: the other workstation records now.
                podeGravar.release();
                // Waits at most 400 ms. If the recording blocks on the uncommitted edit, the
                // timeout lets the edit commit and unblock it. If the recording finishes first,
                // the wait ends early.
                terminou.tryAcquire(1, 400);
                return Resultado::sucesso();
            });
            QVERIFY2(daEdicao.ok(), qPrintable(daEdicao.mensagem + ' ' + daEdicao.detalhe));
            // Waits up to a minute for the recording thread before the rows are counted.
            QVERIFY(emissao->wait(60000));

            const qint64 comNota = contar(test.db(), "SELECT COUNT(*) FROM NotaFiscal WHERE TransacaoID = ?", {venda});
            const qint64 semNota = contar(test.db(),
                                          "SELECT COUNT(*) FROM Lancamento WHERE TransacaoID = ? AND NotaFiscalID IS NULL",
                                          {venda});
            const qint64 mudadas = contar(test.db(),
                                          "SELECT COUNT(*) FROM TransacaoProduto WHERE TransacaoID = ? AND Quantidade = 7",
                                          {venda});
            if (comNota > 0 && (semNota > 0 || mudadas > 0))
                ++corrompidas;
            // Either way, the recording must be refused with the message built from
            // kTransacaoAlteradaAposImpressao. The message names the sale, the printed total and
            // the edited total.
            QCOMPARE(daNota.situacao, Situacao::Recusado);
            QCOMPARE(daNota.mensagem, QString::fromUtf8(kTransacaoAlteradaAposImpressao)
                                          .arg(venda)
                                          .arg(nota.total.formatar(), editada.cabecalho.totais.transacao.formatar()));
        }
        QCOMPARE(corrompidas, 0);
    }

    // A sale changed between its note's print and the confirmation: nothing
    // is recorded and the refusal names the sale with the printed and the
    // stored totals; printed again, it is recorded.
    void aSaleChangedAfterItsNoteWasPrinted()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        QVERIFY(prepararEmissao());
        const ContextoOperacao contexto = contextoDeTeste(&test.db());
        const qint64 outra = gravarVendaParaNota(contexto);
        const qint64 venda = gravarVendaParaNota(contexto);
        // The first sale is never changed. Both notes are printed before the second sale is
        // edited.
        const NotaImpressa primeira = impressa(test.db(), outra, 45);
        const NotaImpressa nota = impressa(test.db(), venda, 46);
        const Lido<std::optional<transacoes::Transacao>> lida = transacoes::lerTransacao(test.db(), venda);
        QVERIFY(lida && lida->has_value());
        transacoes::Transacao editada = **lida;
        // Changing the quantity to 300 changes the sale's total, so it no longer matches the
        // printed note.
        editada.itens[0].quantidade = Quantidade::inteiro(300);
        editada.itens[0].guardada = false;
        QVERIFY(transacoes::gravarTransacao(contexto, editada).ok());

        // The whole run is refused, including the unchanged first sale.
        const Resultado r = registrarNotas(contexto, {primeira, nota}, {});
        QCOMPARE(r.situacao, Situacao::Recusado);
        // The refusal points the user at the transaction list.
        QCOMPARE(r.campo, QStringLiteral("lstTransacao"));
        QCOMPARE(r.mensagem, QString::fromUtf8(kTransacaoAlteradaAposImpressao)
                                 .arg(venda)
                                 .arg(nota.total.formatar(), editada.cabecalho.totais.transacao.formatar()));
        // Guards the test itself: if the edit had left the total unchanged, the refusal above
        // would prove nothing.
        QVERIFY(nota.total != editada.cabecalho.totais.transacao);
        QCOMPARE(contar(test.db(), "SELECT COUNT(*) FROM NotaFiscal"), qint64(0));
        QCOMPARE(contar(test.db(), "SELECT COUNT(*) FROM Lancamento WHERE NotaFiscalID IS NOT NULL"), qint64(0));

        // Printed again, the note takes the stored total, and the same run is recorded.
        QVERIFY(registrarNotas(contexto, {primeira, impressa(test.db(), venda, 46)}, {}).ok());
        QCOMPARE(numeroDa(test.db(), venda), QStringLiteral("000046"));
    }

    // Two workstations, each on its own connection, print the next number
    // at once for different sales and confirm together: one records it, the
    // other is told before writing anything and records the next number.
    void duasEstacoesDisputamUmNumero()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        QVERIFY(prepararEmissao());
        // Two stations of 15 rounds each share 30 sales, one note per sale.
        constexpr int kRodadas = 15;
        QList<qint64> vendas;
        for (int i = 0; i < 2 * kRodadas; ++i) {
            const qint64 v = gravarVendaParaNota(contextoDeTeste(&test.db()));
            QVERIFY(v);
            vendas << v;
        }
        const ConnectionParameters parametros = test.parameters();
        QStringList falhas;
        int refusadas = 0;
        QMutex trava;
        std::vector<std::unique_ptr<QThread>> estacoes;
        for (int e = 0; e < 2; ++e) {
            estacoes.emplace_back(QThread::create([&, e] {
                // Each thread sets its own workstation override, "99000" or "99001", so the two
                // count as different workstations.
                setWorkstationOverride(QStringLiteral("9900%1").arg(e));
                Database db;
                if (!db.open(parametros)) {
                    QMutexLocker l(&trava);
                    falhas << db.openError();
                    return;
                }
                const ContextoOperacao contexto = contextoDeTeste(&db);
                // Station 0 takes the sales at even positions and station 1 those at odd
                // positions.
                for (int i = e; i < vendas.size(); i += 2) {
                    // Up to 50 tries per sale. Each try reads the next number and records it. A
                    // duplicate means the other station took that number, so the try is counted
                    // and repeated with a fresh number.
                    for (int tentativa = 0; tentativa < 50; ++tentativa) {
                        const Lido<qint64> numero = proximoNumeroNota(db, 7, 1);
                        if (!numero) {
                            QMutexLocker l(&trava);
                            falhas << numero.erro();
                            return;
                        }
                        const Resultado r = registrarNotas(contexto, {impressa(contexto.conexao(), vendas[i], *numero)}, {});
                        if (r.ok())
                            break;
                        // The counter and the failure list are shared by both threads, so each
                        // change is made under the mutex.
                        QMutexLocker l(&trava);
                        if (r.situacao == Situacao::Duplicado)
                            ++refusadas;
                        else
                            falhas << r.mensagem + QLatin1Char(' ') + r.detalhe;
                    }
                }
            }));
            estacoes.back()->start();
        }
        for (auto& estacao : estacoes)
            QVERIFY(estacao->wait(300000));
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join('\n')));
        // Thirty notes must exist, all with different numbers.
        QCOMPARE(contar(test.db(), "SELECT COUNT(*) FROM NotaFiscal"), qint64(2 * kRodadas));
        QCOMPARE(contar(test.db(), "SELECT COUNT(DISTINCT NumeroNota) FROM NotaFiscal"), qint64(2 * kRodadas));
        // The series ends at 30, so the next number is "000031".
        QCOMPARE(proximo(test.db(), 1), formatarNumeroNota(2 * kRodadas + 1, QStringLiteral("000000")));
        // The number of refusals depends on timing, so it is only logged, never checked.
        qInfo() << "recusas por número tomado:" << refusadas;
    }
};

QTEST_GUILESS_MAIN(TestEmissaoNota)
#include "tst_emissaonota.moc"
