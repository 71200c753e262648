// The cost-plus pricing worksheet: each step kept to the cent, the divisor and
// multiplier rounded before use, the cases without a price, and the stored
// worksheet.
#include "ItensFixture.h"
#include "support/SchemaFixture.h"

#include "platform/ui/ScriptedDialogs.h"
#include "registers/pricing/FormacaoPreco.h"
#include "registers/pricing/PlanilhaPreco.h"

using namespace tarvelune;
using namespace tarvelune::cadastros;
using namespace tarvelune::test;

namespace {

// Purchase 100,00 with IPI 10,00, ICMS credit 18,00, freight 5,00, ICMS
// credit on freight 0,60 and other costs 2,00: total cost 98,40.
EntradaFormacaoPreco compraPadrao()
{
    EntradaFormacaoPreco e;
    e.valorCompra = 100;
    e.aliquotaIPI = 10;
    e.valorIPI = 10;
    e.aliquotaICMS = 18;
    e.valorICMS = 18;
    e.frete = 5;
    e.aliquotaICMSFrete = 12;
    e.valorICMSFrete = 0.6;
    e.outrosCustos = 2;
    return e;
}

} // namespace

class TestFormacaoPreco : public QObject {
    Q_OBJECT

private slots:
    void init() { prepararSessaoCadastros(); }

    void thePriceFollowsEachRoundedStep_data()
    {
        QTest::addColumn<double>("b");
        QTest::addColumn<double>("c");
        QTest::addColumn<double>("dIcms");
        QTest::addColumn<double>("dLucro");
        QTest::addColumn<double>("fixo");
        QTest::addColumn<double>("totalD");
        QTest::addColumn<double>("divisor");
        QTest::addColumn<double>("multiplicador");
        QTest::addColumn<double>("preco");
        // ICMS 18, commission 5, freight 2, financial cost 3 always; profit varies.
        QTest::newRow("fixed costs 10 %, D 50") << 5000.0 << 50000.0 << 18.0 << 12.0 << 10.0 << 50.0 << 0.5 << 2.0
                                                << 196.80;
        QTest::newRow("D 33: the multiplier is rounded first")
            << 0.0 << 0.0 << 18.0 << 5.0 << 0.0 << 33.0 << 0.67 << 1.4925 << 146.86;
        QTest::newRow("no sales: no fixed-cost share") << 5000.0 << 0.0 << 18.0 << 5.0 << 0.0 << 33.0 << 0.67
                                                       << 1.4925 << 146.86;
        QTest::newRow("fixed-cost share to the cent") << 1000.0 << 3000.0 << 10.0 << 0.0 << 33.33 << 53.33 << 0.4667
                                                      << 2.1427 << 210.84;
    }
    void thePriceFollowsEachRoundedStep()
    {
        QFETCH(double, b);
        QFETCH(double, c);
        QFETCH(double, dIcms);
        QFETCH(double, dLucro);
        QFETCH(double, fixo);
        QFETCH(double, totalD);
        QFETCH(double, divisor);
        QFETCH(double, multiplicador);
        QFETCH(double, preco);
        EntradaFormacaoPreco e = compraPadrao();
        e.custosFixosMensais = b;
        e.vendasMensais = c;
        e.dICMS = dIcms;
        e.dComissao = 5;
        e.dFrete = 2;
        e.dCustoFinanceiro = 3;
        e.dLucro = dLucro;
        const ResultadoFormacaoPreco r = calcularFormacaoPreco(e);
        QCOMPARE(r.totalCompra, 110.0);
        QCOMPARE(r.custoTotal, 98.40);
        QCOMPARE(r.custoFixoSobreVenda, fixo);
        QCOMPARE(r.totalIncidencias, totalD);
        QVERIFY(!r.incidenciasExcessivas);
        QCOMPARE(*r.divisor, divisor);
        QCOMPARE(*r.multiplicador, multiplicador);
        QCOMPARE(*r.precoCalculado, preco);
    }

    void incidencesOfAHundredOrMoreLeaveNoPrice_data()
    {
        QTest::addColumn<double>("lucro");
        QTest::addColumn<bool>("excessivas");
        QTest::addColumn<bool>("temPreco");
        QTest::newRow("no incidences: nothing computed") << -30.0 << false << false;
        QTest::newRow("99,99 still has a price") << 69.99 << false << true;
        QTest::newRow("exactly 100") << 70.0 << true << false;
        QTest::newRow("above 100") << 90.0 << true << false;
    }
    void incidencesOfAHundredOrMoreLeaveNoPrice()
    {
        QFETCH(double, lucro);
        QFETCH(bool, excessivas);
        QFETCH(bool, temPreco);
        EntradaFormacaoPreco e = compraPadrao();
        e.dICMS = 18;
        e.dComissao = 5;
        e.dFrete = 2;
        e.dCustoFinanceiro = 5;
        e.dLucro = lucro;
        const ResultadoFormacaoPreco r = calcularFormacaoPreco(e);
        QCOMPARE(r.incidenciasExcessivas, excessivas);
        QCOMPARE(r.precoCalculado.has_value(), temPreco);
        if (temPreco)
            QVERIFY(*r.precoCalculado > r.custoTotal);
    }

    void taxValuesAndRatesConvert_data()
    {
        QTest::addColumn<double>("aliquota");
        QTest::addColumn<double>("base");
        QTest::addColumn<double>("valor");
        QTest::newRow("IPI 10 % of 100") << 10.0 << 100.0 << 10.0;
        QTest::newRow("ICMS 12 % of freight 5") << 12.0 << 5.0 << 0.6;
        QTest::newRow("half a cent rounds away from zero") << 17.0 << 0.5 << 0.09;
        QTest::newRow("no base") << 18.0 << 0.0 << 0.0;
    }
    void taxValuesAndRatesConvert()
    {
        QFETCH(double, aliquota);
        QFETCH(double, base);
        QFETCH(double, valor);
        QCOMPARE(valorPorAliquota(aliquota, base), valor);
        if (base > 0 && valor > 0)
            QCOMPARE(*aliquotaPorValor(valorPorAliquota(aliquota, base), base) > 0, true);
        QVERIFY(!aliquotaPorValor(valor, 0));
    }

    void aPriceBelowCostIsFlagged()
    {
        QVERIFY(precoAbaixoDoCusto(98.39, 98.40));
        QVERIFY(!precoAbaixoDoCusto(98.40, 98.40));
        QVERIFY(!precoAbaixoDoCusto(0, 0));
    }

    void theWorksheetIsReplacedWholeAndReadBack()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararCadastrosItens());
        QVERIFY(criarItem(1, "P1", "Parafuso"));
        ScriptedDialogs dialogs;
        QVERIFY(!lerPlanilhaPreco(1));
        EntradaFormacaoPreco e = compraPadrao();
        e.custosFixosMensais = 5000;
        e.vendasMensais = 50000;
        e.dICMS = 18;
        e.dComissao = 5;
        e.dFrete = 2;
        e.dCustoFinanceiro = 3;
        e.dLucro = 5;
        const ResultadoFormacaoPreco r = calcularFormacaoPreco(e);
        QCOMPARE(gravarPlanilhaPreco(1, e, r, 1), 0);
        QCOMPARE(gravarPlanilhaPreco(1, e, r, 1), 0);
        QCOMPARE(contar("ProdutoFormatacaoPreco"), 1);
        const std::optional<PlanilhaPreco> lida = lerPlanilhaPreco(1);
        QVERIFY(lida);
        QCOMPARE(lida->entrada.valorCompra, 100.0);
        QCOMPARE(lida->entrada.valorICMSFrete, 0.6);
        // Divisor and multiplier keep two decimals in the table; the page
        // recomputes them to four from the inputs.
        QCOMPARE(*r.divisor, 0.57);
        QCOMPARE(*r.multiplicador, 1.7544);
        QCOMPARE(lida->multiplicador, 1.75);
        QCOMPARE(lida->precoCalculado, 172.63);
        QCOMPARE(*calcularFormacaoPreco(lida->entrada).multiplicador, 1.7544);

        // Incidences of 100 or more are never stored.
        e.dLucro = 80;
        QCOMPARE(gravarPlanilhaPreco(1, e, calcularFormacaoPreco(e), 1), int(GravacaoComErro));
        QCOMPARE(lerPlanilhaPreco(1)->entrada.dLucro, 5.0);
    }
};

QTEST_MAIN(TestFormacaoPreco)
#include "tst_formacaopreco.moc"
