// The current stock of an item: the closed balance and every kind of movement
// since the month after it, the filters that keep movements out, the
// consumption of components by production, the group balance and the
// minimum/maximum marks.
#include "ItensFixture.h"
#include "support/SchemaFixture.h"

#include "common/sql/Statements.h"
#include "platform/db/Database.h"
#include "registers/items/SaldoEstoque.h"

using namespace tarvelune;
using namespace tarvelune::cadastros;
using namespace tarvelune::test;

// Lets SituacaoSaldo be a column type in the data-driven test.
Q_DECLARE_METATYPE(tarvelune::cadastros::SituacaoSaldo)

namespace tarvelune {
// How QCOMPARE prints the values when they differ.
char* toString(const Quantidade& q)
{
    return QTest::toString(q.formatar());
}
// Kept in namespace tarvelune so that argument-dependent lookup finds them for Quantidade and
// Dinheiro.
char* toString(const Dinheiro& d)
{
    return QTest::toString(d.formatar());
}
} // namespace tarvelune

namespace {

// A quantity as the balance carries it (five decimals).
Quantidade qtd(double valor)
{
    return Quantidade::deDouble(valor, SaldoEstoque::casas);
}

// The tests close February 2024, so a March date is in the open month and kAntesDoMes falls inside
// the closed one.
const QDate kNoMes(2024, 3, 5);
const QDate kAntesDoMes(2024, 2, 20);

// Writes a production run, its produced item and one consumed component, all under the same id.
// The default tipo 1 with terceirizada 0 is the kind of run that moves stock. The && stops at the
// first failed insert.
bool producao(qint64 id, qint64 produzido, double quantidade, qint64 componente, double consumo, int tipo = 1,
              int terceirizada = 0, const QDate& data = kNoMes)
{
    return executar("INSERT INTO Producao (ProducaoID, DataProducao, TipoProducaoID, Terceirizada, "
                    "UnidadeOperacionalID, CentroCustoID) VALUES (?, ?, ?, ?, 7, 1)",
                    {id, data, tipo, terceirizada})
        && executar("INSERT INTO ProducaoProdutoProduzido (ProducaoProdutoProduzidoID, ProducaoID, ProdutoID, "
                    "Quantidade, UnidadeOperacionalID, CentroCustoID) VALUES (?, ?, ?, ?, 7, 1)",
                    {id, id, produzido, quantidade})
        && executar("INSERT INTO ProducaoProduto (ProducaoProdutoID, ProducaoID, ProdutoID, QuantidadeEnviada, "
                    "UnidadeOperacionalID, CentroCustoID) VALUES (?, ?, ?, ?, 7, 1)",
                    {id, id, componente, consumo});
}

} // namespace

class TestSaldoEstoque : public QObject {
    Q_OBJECT

private slots:
    void init() { prepararSessaoCadastros(); }

    // The expected value is closed + in − out + adjustment, minus the reservation only when asked:
    // 10 + 5,5 − 3,25 − 1 = 11,25. In the decimal row, 1,111 + 2,222 − 0,333 − 0,001 = 2,999 must
    // come out exact.
    void theBalanceAddsTheMovementsOfTheOpenMonths_data()
    {
        QTest::addColumn<bool>("mesFechado");
        QTest::addColumn<double>("fechado");
        QTest::addColumn<double>("entrada");
        QTest::addColumn<double>("saida");
        QTest::addColumn<double>("acerto");
        QTest::addColumn<double>("reservado");
        QTest::addColumn<bool>("subtrairReservado");
        QTest::addColumn<double>("esperado");
        QTest::newRow("nothing at all") << true << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << false << 0.0;
        QTest::newRow("closed balance only") << true << 12.0 << 0.0 << 0.0 << 0.0 << 0.0 << false << 12.0;
        QTest::newRow("in, out and adjusted") << true << 10.0 << 5.5 << 3.25 << -1.0 << 0.0 << false << 11.25;
        QTest::newRow("out beyond the stock") << true << 1.0 << 0.0 << 4.0 << 0.0 << 0.0 << false << -3.0;
        QTest::newRow("decimals add up exactly") << true << 0.1 << 0.2 << 0.0 << 0.0 << 0.0 << false << 0.3;
        QTest::newRow("three-decimal quantities add up exactly")
            << true << 1.111 << 2.222 << 0.333 << -0.001 << 0.0 << false << 2.999;
        QTest::newRow("reserved kept when not asked") << true << 10.0 << 0.0 << 0.0 << 0.0 << 4.0 << false << 10.0;
        QTest::newRow("reserved taken off when asked") << true << 10.0 << 0.0 << 0.0 << 0.0 << 4.0 << true << 6.0;
        QTest::newRow("no closed month: every movement") << false << 10.0 << 2.0 << 1.0 << 0.0 << 0.0 << false << 11.0;
    }
    void theBalanceAddsTheMovementsOfTheOpenMonths()
    {
        QFETCH(bool, mesFechado);
        QFETCH(double, fechado);
        QFETCH(double, entrada);
        QFETCH(double, saida);
        QFETCH(double, acerto);
        QFETCH(double, reservado);
        QFETCH(bool, subtrairReservado);
        QFETCH(double, esperado);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararCadastrosItens());
        QVERIFY(criarItem(1, "P1", "Parafuso"));
        // The balance of a month that is not the last closed one never counts.
        QVERIFY(executar("INSERT INTO SaldoProduto (SaldoProdutoID, ProdutoID, MesFechamento, Saldo, "
                         "UnidadeOperacionalID, CentroCustoID) VALUES (1, 1, ?, 99, 7, 1)",
                         {QDate(2024, 1, 1)}));
        // February becomes the last closed month, so its balance is the starting point and only
        // March movements add to it.
        if (mesFechado) {
            QVERIFY(executar("UPDATE ConfiguracaoUnidadeOperacional SET UltimoMesFechado = ? "
                             "WHERE UnidadeOperacionalID = 7",
                             {QDate(2024, 2, 1)}));
            QVERIFY(executar("INSERT INTO SaldoProduto (SaldoProdutoID, ProdutoID, MesFechamento, Saldo, "
                             "UnidadeOperacionalID, CentroCustoID) VALUES (2, 1, ?, ?, 7, 1)",
                             {QDate(2024, 2, 1), fechado}));
        } else {
            // Without a closed month the movement of any date counts and
            // no closed balance exists: the "fechado" quantity came in.
            QVERIFY(executar("UPDATE ConfiguracaoUnidadeOperacional SET UltimoMesFechado = NULL"));
            // No month is closed here, so movements of 2023 and January count, and the January 99
            // balance is deleted. The 9 out in January lowers the expectation: 10 + 2 − 1 − 9 = 2.
            QVERIFY(criarMovimento(90, 1, fechado, 1, QDate(2023, 6, 1)));
            QVERIFY(criarMovimento(91, 1, 9.0, 2, QDate(2024, 1, 10)));
            esperado -= 9.0;
            QVERIFY(executar("DELETE FROM SaldoProduto"));
        }
        if (entrada != 0)
            QVERIFY(criarMovimento(1, 1, entrada, 1, kNoMes));
        if (saida != 0)
            QVERIFY(criarMovimento(2, 1, saida, 2, kNoMes));
        if (acerto != 0)
            QVERIFY(executar("INSERT INTO AcertoEstoque (AcertoEstoqueID, ProdutoID, Quantidade, DataAcerto, "
                             "UnidadeOperacionalID, CentroCustoID) VALUES (1, 1, ?, ?, 7, 1)",
                             {acerto, kNoMes}));
        // Half the reservation is in unit 7 and half in unit -2. s.reservado is still the negated
        // full amount, so reservations of every unit are added.
        if (reservado != 0) {
            // Reservations count from every unit.
            QVERIFY(executar("INSERT INTO EstoqueReservado (EstoqueReservadoID, ProdutoID, Quantidade, "
                             "UnidadeOperacionalID) VALUES (1, 1, ?, 7)",
                             {reservado / 2}));
            QVERIFY(executar("INSERT INTO EstoqueReservado (EstoqueReservadoID, ProdutoID, Quantidade, "
                             "UnidadeOperacionalID) VALUES (2, 1, ?, -2)",
                             {reservado / 2}));
        }
        OpcoesSaldo opcoes;
        opcoes.subtrairReservado = subtrairReservado;
        const SaldoEstoque s = gfSaldoEstoque(bancoAtual(), 1, 7, opcoes).valor();
        QCOMPARE(s.saldo, qtd(esperado));
        QCOMPARE(s.reservado, qtd(-reservado));
        // The parts are only checked with a closed month, since the other branch adds its own
        // movements to entradas and saidas.
        if (mesFechado) {
            QCOMPARE(s.fechado, qtd(fechado));
            QCOMPARE(s.entradas, qtd(entrada));
            QCOMPARE(s.saidas, qtd(saida));
            QCOMPARE(s.acertados, qtd(acerto));
        }
    }

    // With February closed, a 4-unit sale (senso 2) in March gives −4. It gives 0 when dated in
    // February, made in unit -2, under nature 2 or marked unifying. An entry (senso 1) marked
    // unifying still adds 4.
    void movementsThatDoNotCountAreLeftOut_data()
    {
        QTest::addColumn<int>("senso");
        QTest::addColumn<QDate>("data");
        QTest::addColumn<qint64>("natureza");
        QTest::addColumn<bool>("unificadora");
        QTest::addColumn<qint64>("unidade");
        QTest::addColumn<double>("esperado");
        QTest::newRow("a sale counts") << 2 << kNoMes << qint64(1) << false << qint64(7) << -4.0;
        QTest::newRow("a sale before the open month") << 2 << kAntesDoMes << qint64(1) << false << qint64(7) << 0.0;
        QTest::newRow("a sale of another unit") << 2 << kNoMes << qint64(1) << false << qint64(-2) << 0.0;
        QTest::newRow("a nature that moves no stock") << 2 << kNoMes << qint64(2) << false << qint64(7) << 0.0;
        QTest::newRow("a unifying sale") << 2 << kNoMes << qint64(1) << true << qint64(7) << 0.0;
        QTest::newRow("an entry never checks unification") << 1 << kNoMes << qint64(1) << true << qint64(7) << 4.0;
    }
    void movementsThatDoNotCountAreLeftOut()
    {
        QFETCH(int, senso);
        QFETCH(QDate, data);
        QFETCH(qint64, natureza);
        QFETCH(bool, unificadora);
        QFETCH(qint64, unidade);
        QFETCH(double, esperado);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararCadastrosItens());
        QVERIFY(executar("INSERT INTO Pessoa (PessoaID, Nome, UnidadeOperacionalID) VALUES (-2, 'Filial', -2)"));
        QVERIFY(criarItem(1, "P1", "Parafuso"));
        QVERIFY(executar("UPDATE ConfiguracaoUnidadeOperacional SET UltimoMesFechado = ? WHERE UnidadeOperacionalID = 7",
                         {QDate(2024, 2, 1)}));
        QVERIFY(criarMovimento(1, 1, 4, senso, data, natureza, unificadora, unidade));
        QCOMPARE(gfSaldoEstoque(bancoAtual(), 1, 7).valor().saldo, qtd(esperado));
    }

    // Twenty boards come in and run 1 makes 5 tables from 10,5 boards: the tables stand at 5 and
    // the boards at 9,5. Runs 2 (outsourced) and 3 (tipo 2) add nothing.
    void productionAddsTheItemAndConsumesItsComponents()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararCadastrosItens());
        QVERIFY(criarItem(1, "MESA", "Mesa"));
        QVERIFY(criarItem(2, "TABUA", "Tábua"));
        QVERIFY(criarMovimento(1, 2, 20, 1, kNoMes));
        QVERIFY(producao(1, 1, 5, 2, 10.5));
        // Outsourced runs and production orders move no stock here.
        QVERIFY(producao(2, 1, 7, 2, 3, 1, 1));
        QVERIFY(producao(3, 1, 7, 2, 3, 2, 0));

        const SaldoEstoque mesa = gfSaldoEstoque(bancoAtual(), 1, 7).valor();
        QCOMPARE(mesa.produzidos, Quantidade::inteiro(5));
        QCOMPARE(mesa.saldo, Quantidade::inteiro(5));
        const SaldoEstoque tabua = gfSaldoEstoque(bancoAtual(), 2, 7).valor();
        QCOMPARE(tabua.consumidos, Quantidade::de(105, 1));
        QCOMPARE(tabua.saldo, Quantidade::de(95, 1));
        // The run being edited leaves its own consumption out.
        OpcoesSaldo semARodada;
        // Leaving run 1 out gives the boards back their 20.
        semARodada.producaoExcluida = 1;
        QCOMPARE(gfSaldoEstoque(bancoAtual(), 2, 7, semARodada).valor().saldo, Quantidade::inteiro(20));
    }

    // Item 4 is created with 2 in place of 1 and the subgroup-1 result has three entries, so item
    // 4 stays out. Item 3 has no movement and still gets a zero balance.
    void theGroupBalanceGivesEachItemItsOwnBalance()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararCadastrosItens());
        QVERIFY(executar("UPDATE ConfiguracaoUnidadeOperacional SET UltimoMesFechado = ? WHERE UnidadeOperacionalID = 7",
                         {QDate(2024, 2, 1)}));
        for (qint64 id = 1; id <= 4; ++id)
            QVERIFY(criarItem(id, QStringLiteral("P%1").arg(id), QStringLiteral("Item %1").arg(id), id == 4 ? 2 : 1));
        QVERIFY(executar("INSERT INTO SaldoProduto (SaldoProdutoID, ProdutoID, MesFechamento, Saldo, "
                         "UnidadeOperacionalID, CentroCustoID) VALUES (1, 1, ?, 8, 7, 1)",
                         {QDate(2024, 2, 1)}));
        QVERIFY(criarMovimento(1, 1, 3, 2, kNoMes));
        QVERIFY(criarMovimento(2, 2, 6, 1, kNoMes));
        QVERIFY(criarMovimento(3, 2, 1, 2, kNoMes, 1, true));
        QVERIFY(criarMovimento(4, 4, 6, 1, kNoMes));
        QVERIFY(producao(1, 2, 2, 1, 1.5));
        QVERIFY(executar("INSERT INTO EstoqueReservado (EstoqueReservadoID, ProdutoID, Quantidade, "
                         "UnidadeOperacionalID) VALUES (1, 2, 1, 7)"));

        // For both reservation settings, each item's group balance must equal its own single-item
        // balance under the same options.
        for (const bool reservado : {false, true}) {
            const QHash<qint64, SaldoEstoque> grupo = saldosDoSubGrupo(bancoAtual(), 1, 7, reservado).valor();
            QCOMPARE(grupo.size(), 3);
            OpcoesSaldo opcoes;
            opcoes.subtrairReservado = reservado;
            for (qint64 id = 1; id <= 3; ++id)
                QCOMPARE(grupo.value(id).saldo, gfSaldoEstoque(bancoAtual(), id, 7, opcoes).valor().saldo);
        }
        // Item 1: 8 closed − 3 sold − 1,5 consumed by run 1 = 3,5. Item 2: 6 in + 2 made = 8; its
        // unifying sale is left out, and its reservation of 1 is kept because it is not asked to
        // be subtracted.
        QCOMPARE(saldosDoSubGrupo(bancoAtual(), 1, 7).valor().value(1).saldo, Quantidade::de(35, 1));
        QCOMPARE(saldosDoSubGrupo(bancoAtual(), 1, 7).valor().value(2).saldo, Quantidade::inteiro(8));
        QCOMPARE(saldosDoSubGrupo(bancoAtual(), 1, 7).valor().value(3).saldo, Quantidade::inteiro(0));
    }

    // Many movements in thousandths: the column sums are doubles that miss
    // the exact figure in the last bits; the balance, for one item and for
    // the group, is the exact one.
    void manyThreeDecimalMovementsGiveTheExactBalance()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararCadastrosItens());
        QVERIFY(criarItem(1, "P1", "Parafuso"));
        qint64 transacao = 0;
        for (int i = 0; i < 30; ++i)
            QVERIFY(criarMovimento(++transacao, 1, 0.007, 1, kNoMes)); // 0,210 in
        for (int i = 0; i < 7; ++i)
            QVERIFY(criarMovimento(++transacao, 1, 0.029, 2, kNoMes)); // 0,203 out
        QVERIFY(producao(1, 1, 0.003, 1, 0.001)); // 0,003 made, 0,001 used
        const Quantidade esperado = Quantidade::de(9, 3);           // 0,009
        const SaldoEstoque s = gfSaldoEstoque(bancoAtual(), 1, 7).valor();
        QCOMPARE(s.entradas, Quantidade::de(210, 3));
        QCOMPARE(s.saidas, Quantidade::de(203, 3));
        QCOMPARE(s.saldo, esperado);
        // comCasas(3) shortens the five-decimal balance to three decimals before formatting.
        QCOMPARE(s.saldo.comCasas(3).formatar(), QStringLiteral("0,009"));
        QCOMPARE(saldosDoSubGrupo(bancoAtual(), 1, 7).valor().value(1).saldo, esperado);
    }

    // A thousand small adjustments after a large one: added up as doubles
    // the total misses its last decimal (100.000.099,99998); the engine adds
    // whole units of the fifth decimal instead.
    void aLongSumOfQuantitiesIsExact()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararCadastrosItens());
        QVERIFY(criarItem(1, "P1", "Parafuso"));
        QVERIFY(executar("INSERT INTO AcertoEstoque (AcertoEstoqueID, ProdutoID, Quantidade, DataAcerto, "
                         "UnidadeOperacionalID, CentroCustoID) VALUES (1, 1, ?, ?, 7, 1)",
                         {99999999.99999, kNoMes}));
        // The recursive CTE yields i from 2 to 1001, which adds 1000 adjustments of 0,1 under keys
        // 2 to 1001. They total 100 on top of 99.999.999,99999.
        QVERIFY(executar("WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < 1001) "
                         "INSERT INTO AcertoEstoque (AcertoEstoqueID, ProdutoID, Quantidade, DataAcerto, "
                         "UnidadeOperacionalID, CentroCustoID) SELECT i, 1, ?, ?, 7, 1 FROM n",
                         {0.1, kNoMes}));
        // Parsed with five decimals and dots as thousands separators.
        const Quantidade esperado = *Quantidade::ler(QStringLiteral("100.000.099,99999"), 5);
        QCOMPARE(gfSaldoEstoque(bancoAtual(), 1, 7).valor().acertados, esperado);
        QCOMPARE(gfSaldoEstoque(bancoAtual(), 1, 7).valor().saldo, esperado);
        QCOMPARE(saldosDoSubGrupo(bancoAtual(), 1, 7).valor().value(1).saldo, esperado);
    }

    // A balance equal to the minimum is Normal. A maximum of 0 marks any positive balance as above
    // it, not as "no maximum". When every value is zero, the result is Normal.
    void theBalanceIsMarkedAgainstMinimumAndMaximum_data()
    {
        QTest::addColumn<QString>("saldo");
        QTest::addColumn<QString>("minimo");
        QTest::addColumn<QString>("maximo");
        QTest::addColumn<SituacaoSaldo>("situacao");
        QTest::newRow("between") << "7" << "5" << "10" << SituacaoSaldo::Normal;
        QTest::newRow("below the minimum") << "3" << "5" << "10" << SituacaoSaldo::AbaixoDoMinimo;
        QTest::newRow("above the maximum") << "12" << "5" << "10" << SituacaoSaldo::AcimaDoMaximo;
        QTest::newRow("maximum 0 marks a positive balance") << "7" << "5" << "0" << SituacaoSaldo::AcimaDoMaximo;
        QTest::newRow("equal to the minimum") << "5" << "5" << "10" << SituacaoSaldo::Normal;
        QTest::newRow("nothing set, nothing in stock") << "0" << "0" << "0" << SituacaoSaldo::Normal;
        // A minimum typed with two decimals against a balance of five.
        QTest::newRow("a thousandth below the minimum") << "4,999" << "5,00" << "10" << SituacaoSaldo::AbaixoDoMinimo;
        QTest::newRow("the minimum to the last decimal") << "5,00000" << "5,00" << "10" << SituacaoSaldo::Normal;
    }
    void theBalanceIsMarkedAgainstMinimumAndMaximum()
    {
        QFETCH(QString, saldo);
        QFETCH(QString, minimo);
        QFETCH(QString, maximo);
        QFETCH(SituacaoSaldo, situacao);
        // The balance is parsed with five decimals and the limits with two, so the comparison
        // spans different scales: 4,999 is below 5,00.
        QCOMPARE(situacaoSaldo(*Quantidade::ler(saldo, 5), *Quantidade::ler(minimo, 2), *Quantidade::ler(maximo, 2)),
                 situacao);
    }

    // With no purchase, the cost is zero money. The latest purchase day is 4 March, whose highest
    // cost, 10,5, wins over 10,004. The 12,0 of an earlier day is ignored.
    void theLastPurchaseCostIsTheHighestOnTheLatestEntryDay()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararCadastrosItens());
        QVERIFY(criarItem(1, "P1", "Parafuso"));
        QCOMPARE(mfPegarUltimoCustoCompra(bancoAtual(), 1, 7).valor(), Dinheiro());
        QVERIFY(criarMovimento(1, 1, 1, 1, QDate(2024, 3, 1), 1, false, 7, 5, 12.0));
        QVERIFY(criarMovimento(2, 1, 1, 1, QDate(2024, 3, 4), 1, false, 7, 5, 10.004));
        QVERIFY(criarMovimento(3, 1, 1, 1, QDate(2024, 3, 4), 1, false, 7, 5, 10.5));
        // A sale or an entry of another kind is no purchase.
        QVERIFY(criarMovimento(4, 1, 1, 2, QDate(2024, 3, 6), 1, false, 7, 1, 30.0));
        // This later entry is passed 6 in place of 5 and costs 40, but it is still left out.
        QVERIFY(criarMovimento(5, 1, 1, 1, QDate(2024, 3, 7), 1, false, 7, 6, 40.0));
        QCOMPARE(mfPegarUltimoCustoCompra(bancoAtual(), 1, 7).valor(), Dinheiro::deCentavos(1050));
    }
};

QTEST_MAIN(TestSaldoEstoque)
#include "tst_saldoestoque.moc"
