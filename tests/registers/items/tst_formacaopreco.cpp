// The cost-plus pricing worksheet: each step kept to the cent, the divisor and
// multiplier rounded before use, the cases without a price, and the stored
// worksheet.
#include "ItensFixture.h"
#include "support/ContextoTeste.h"
#include "support/SchemaFixture.h"

#include "common/sql/Statements.h"
#include "platform/ui/ScriptedDialogs.h"
#include "registers/pricing/FormacaoPreco.h"
#include "registers/pricing/PlanilhaPreco.h"

using namespace tarvelune;
using namespace tarvelune::cadastros;
using namespace tarvelune::test;

namespace {

Dinheiro din(const char* texto)
{
    return *Dinheiro::ler(QString::fromUtf8(texto));
}

// Percentages default to two decimals; the ICMS rate in compraPadrao is read with four.
Quantidade pct(const char* texto, int casas = 2)
{
    return *Quantidade::ler(QString::fromUtf8(texto), casas);
}

// Purchase 100,00 with IPI 10,00, ICMS credit 18,00, freight 5,00, ICMS
// credit on freight 0,60 and other costs 2,00: total cost 98,40.
EntradaFormacaoPreco compraPadrao()
{
    // The fixture's total cost is 100,00 + 10,00 − 18,00 + 5,00 − 0,60 + 2,00, and the purchase
    // total is 100,00 plus IPI 10,00 = 110,00. The four fixed incidences put 18 + 5 + 2 + 3 = 28
    // into D before profit and the fixed-cost share are added.
    EntradaFormacaoPreco e;
    e.valorCompra = din("100,00");
    e.aliquotaIPI = pct("10");
    e.valorIPI = din("10,00");
    e.aliquotaICMS = pct("18", 4);
    e.valorICMS = din("18,00");
    e.frete = din("5,00");
    e.aliquotaICMSFrete = pct("12");
    e.valorICMSFrete = din("0,60");
    e.outrosCustos = din("2,00");
    e.dICMS = pct("18");
    e.dComissao = pct("5");
    e.dFrete = pct("2");
    e.dCustoFinanceiro = pct("3");
    return e;
}

} // namespace

class TestFormacaoPreco : public QObject {
    Q_OBJECT

private slots:
    void init() { prepararSessaoCadastros(); }

    // D is 28 plus the profit plus the fixed-cost share B ÷ C × 100. The divisor is 1 − D/100, the
    // multiplier is 1 ÷ divisor rounded to four decimals, and the price is 98,40 times the
    // multiplier, to the cent. In the first row the share is 5.000 ÷ 50.000 = 10 %, D = 28 + 12 +
    // 10 = 50, and 98,40 × 2 = 196,80.
    void thePriceFollowsEachRoundedStep_data()
    {
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("c");
        QTest::addColumn<QString>("lucro");
        QTest::addColumn<QString>("fixo");
        QTest::addColumn<QString>("totalD");
        QTest::addColumn<QString>("divisor");
        QTest::addColumn<QString>("multiplicador");
        QTest::addColumn<QString>("preco");
        // ICMS 18, commission 5, freight 2 and financial cost 3 always.
        QTest::newRow("fixed costs 10 %, D 50") << "5.000,00" << "50.000,00" << "12" << "10,00" << "50,00"
                                                << "0,5000" << "2,0000" << "196,80";
        // 1 ÷ 0,67 = 1,49253… becomes 1,4925, and 98,40 × 1,4925 = 146,862 gives 146,86. Dividing
        // 98,40 by 0,67 directly would give 146,87.
        QTest::newRow("D 33: the multiplier is rounded first")
            << "0" << "0" << "5" << "0,00" << "33,00" << "0,6700" << "1,4925" << "146,86";
        // With either B or C at zero the share is 0,00, and the result matches the row above.
        QTest::newRow("no sales: no fixed-cost share") << "5.000,00" << "0" << "5" << "0,00" << "33,00" << "0,6700"
                                                       << "1,4925" << "146,86";
        QTest::newRow("no fixed costs: no share") << "0" << "50.000,00" << "5" << "0,00" << "33,00" << "0,6700"
                                                  << "1,4925" << "146,86";
        // 1.000 ÷ 3.000 = 33,333… is kept as 33,33, so D = 61,33. Then 1 ÷ 0,3867 = 2,58598…
        // becomes 2,5860, and 98,40 × 2,5860 = 254,4624 gives 254,46.
        QTest::newRow("fixed-cost share to the cent") << "1.000,00" << "3.000,00" << "0" << "33,33" << "61,33"
                                                      << "0,3867" << "2,5860" << "254,46";
        // D = 35,25, and 1 ÷ 0,6475 = 1,54440… becomes 1,5444. Then 98,40 × 1,5444 = 151,969 gives
        // 151,97.
        QTest::newRow("a profit with decimals") << "0" << "0" << "7,25" << "0,00" << "35,25" << "0,6475"
                                                << "1,5444" << "151,97";
    }
    void thePriceFollowsEachRoundedStep()
    {
        QFETCH(QString, b);
        QFETCH(QString, c);
        QFETCH(QString, lucro);
        QFETCH(QString, fixo);
        QFETCH(QString, totalD);
        QFETCH(QString, divisor);
        QFETCH(QString, multiplicador);
        QFETCH(QString, preco);
        EntradaFormacaoPreco e = compraPadrao();
        e.custosFixosMensais = *Dinheiro::ler(b);
        e.vendasMensais = *Dinheiro::ler(c);
        e.dLucro = *Quantidade::ler(lucro, 2);
        const ResultadoFormacaoPreco r = calcularFormacaoPreco(e);
        QCOMPARE(r.totalCompra.formatar(), QStringLiteral("110,00"));
        QCOMPARE(r.custoTotal.formatar(), QStringLiteral("98,40"));
        QCOMPARE(r.custoFixoSobreVenda.formatar(), fixo);
        QCOMPARE(r.totalIncidencias.formatar(), totalD);
        QVERIFY(!r.incidenciasExcessivas);
        QVERIFY(r.precoCalculado);
        QCOMPARE(r.divisor->formatar(), divisor);
        QCOMPARE(r.multiplicador->formatar(), multiplicador);
        QCOMPARE(r.precoCalculado->formatar(), preco);
    }

    void incidencesOfAHundredOrMoreLeaveNoPrice_data()
    {
        QTest::addColumn<QString>("lucro");
        QTest::addColumn<bool>("excessivas");
        QTest::addColumn<bool>("temPreco");
        // A profit of −28 cancels the fixed 28, so D is 0. No divisor, multiplier or price is
        // produced, and the excess flag stays off.
        QTest::newRow("no incidences: nothing computed") << "-28" << false << false;
        // D = 99,99 leaves a divisor of 0,0001 and a multiplier of 10.000, so the price is 98,40 ×
        // 10.000 = 984.000,00.
        QTest::newRow("99,99 still has a price") << "71,99" << false << true;
        // Exactly 100 already counts as excessive.
        QTest::newRow("exactly 100") << "72" << true << false;
        QTest::newRow("above 100") << "90" << true << false;
    }
    void incidencesOfAHundredOrMoreLeaveNoPrice()
    {
        QFETCH(QString, lucro);
        QFETCH(bool, excessivas);
        QFETCH(bool, temPreco);
        EntradaFormacaoPreco e = compraPadrao();
        e.dLucro = *Quantidade::ler(lucro, 2);
        const ResultadoFormacaoPreco r = calcularFormacaoPreco(e);
        QCOMPARE(r.incidenciasExcessivas, excessivas);
        QCOMPARE(r.precoCalculado.has_value(), temPreco);
        if (temPreco)
            QCOMPARE(r.precoCalculado->formatar(), QStringLiteral("984.000,00"));
    }

    // valorPorAliquota gives base × rate ÷ 100 to the cent, and aliquotaPorValor turns that value
    // back into a rate over the same base. Rounding the value can therefore move the rate.
    void taxValuesAndRatesConvert_data()
    {
        QTest::addColumn<QString>("aliquota");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("aliquotaDeVolta");
        QTest::newRow("IPI 10 % of 100") << "10" << "100,00" << "10,00" << "10,00";
        QTest::newRow("ICMS 12 % of freight 5") << "12" << "5,00" << "0,60" << "12,00";
        // 17 % of 0,50 is 0,085, rounded up to 0,09, and 0,09 ÷ 0,50 comes back as 18 %.
        QTest::newRow("half a cent rounds away from zero") << "17" << "0,50" << "0,09" << "18,00";
        // 33,33 % of 3,00 is 0,9999, which becomes 1,00, and 1,00 ÷ 3,00 gives 33,33 again.
        QTest::newRow("a third") << "33,33" << "3,00" << "1,00" << "33,33";
    }
    void taxValuesAndRatesConvert()
    {
        QFETCH(QString, aliquota);
        QFETCH(QString, base);
        QFETCH(QString, valor);
        QFETCH(QString, aliquotaDeVolta);
        const Dinheiro calculado = valorPorAliquota(*Quantidade::ler(aliquota, 2), *Dinheiro::ler(base));
        QCOMPARE(calculado.formatar(), valor);
        QCOMPARE(aliquotaPorValor(calculado, *Dinheiro::ler(base))->formatar(), aliquotaDeVolta);
        // A zero base or a zero value gives no rate.
        QVERIFY(!aliquotaPorValor(calculado, Dinheiro()));
        QVERIFY(!aliquotaPorValor(Dinheiro(), *Dinheiro::ler(base)));
    }

    void aPriceBelowCostIsFlagged()
    {
        // Only a price strictly under the cost is flagged; an equal price and a pair of zeros are
        // not.
        QVERIFY(precoAbaixoDoCusto(din("98,39"), din("98,40")));
        QVERIFY(!precoAbaixoDoCusto(din("98,40"), din("98,40")));
        QVERIFY(!precoAbaixoDoCusto(Dinheiro(), Dinheiro()));
    }

    void theWorksheetIsReplacedWholeAndReadBack()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararCadastrosItens());
        QVERIFY(criarItem(1, "P1", "Parafuso"));
        ScriptedDialogs dialogs;
        // No worksheet exists for item 1 before the first save.
        QVERIFY(!lerPlanilhaPreco(bancoAtual(), 1).valor());
        EntradaFormacaoPreco e = compraPadrao();
        e.custosFixosMensais = din("5.000,00");
        e.vendasMensais = din("50.000,00");
        e.dLucro = pct("5");
        const ResultadoFormacaoPreco r = calcularFormacaoPreco(e);
        // D = 28 + 5 + 10 = 43, so the divisor is 0,57. Then 1 ÷ 0,57 = 1,75438… becomes 1,7544,
        // and 98,40 × 1,7544 = 172,633 gives 172,63.
        QCOMPARE(r.divisor->formatar(), QStringLiteral("0,5700"));
        QCOMPARE(r.multiplicador->formatar(), QStringLiteral("1,7544"));
        QCOMPARE(r.precoCalculado->formatar(), QStringLiteral("172,63"));
        QVERIFY(gravarPlanilhaPreco(1, e, r, contextoDeTeste()).ok());
        // Saving twice leaves a single row, which shows that a save replaces the item's worksheet
        // rather than adding another.
        QVERIFY(gravarPlanilhaPreco(1, e, r, contextoDeTeste()).ok());
        QCOMPARE(contar("ProdutoFormatacaoPreco"), 1);
        const std::optional<PlanilhaPreco> lida = lerPlanilhaPreco(bancoAtual(), 1).valor();
        QVERIFY(lida);
        QCOMPARE(lida->entrada.valorCompra.formatar(), QStringLiteral("100,00"));
        QCOMPARE(lida->entrada.valorICMSFrete.formatar(), QStringLiteral("0,60"));
        // The ICMS rate, set with four decimals, reads back with five.
        QCOMPARE(lida->entrada.aliquotaICMS.formatar(), QStringLiteral("18,00000"));
        // Divisor and multiplier keep two decimals in the table; the page
        // recomputes them to four from the inputs.
        QCOMPARE(lida->multiplicador.formatar(), QStringLiteral("1,7500"));
        QCOMPARE(lida->precoCalculado.formatar(), QStringLiteral("172,63"));
        QCOMPARE(calcularFormacaoPreco(lida->entrada).multiplicador->formatar(), QStringLiteral("1,7544"));

        // Incidences of 100 or more are never stored.
        e.dLucro = pct("80");
        // A profit of 80 gives D = 28 + 80 + 10 = 118, so the save is refused and the stored
        // profit stays 5,00.
        QCOMPARE(gravarPlanilhaPreco(1, e, calcularFormacaoPreco(e), contextoDeTeste()).situacao, Situacao::Recusado);
        QCOMPARE(lerPlanilhaPreco(bancoAtual(), 1).valor()->entrada.dLucro.formatar(), QStringLiteral("5,00"));
    }
};

// QTEST_MAIN runs this class's private slots; the .moc include serves the Q_OBJECT class declared
// in this .cpp.
QTEST_MAIN(TestFormacaoPreco)
#include "tst_formacaopreco.moc"
