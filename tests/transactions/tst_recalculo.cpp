// The recalculation of a sale in memory: each item tax and service
// retention with its rounding, the header totals, the installments of every
// kind of payment condition with their settlement, typed installments, the
// price of a line and the credit limit; then a few hundred random sales whose
// installments must add up to the total and whose line taxes must add up to
// the tax totals.
#include "common/domain/ImpostosItem.h"
#include "transactions/sales/ImpostosServico.h"
#include "transactions/sales/LimiteCredito.h"
#include "transactions/sales/ParcelasTransacao.h"
#include "transactions/sales/PrecoItem.h"
#include "transactions/sales/RecalculoTransacao.h"
#include "transactions/sales/TotaisTransacao.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace tarvelune;
using namespace tarvelune::transacoes;
using condicoes::CondicaoPagamento;
using condicoes::ContaBaixa;
using condicoes::Entrada;
using condicoes::Juros;

namespace {

// Parses a money text written as the rows write it, with a thousands dot and a decimal comma, such
// as "1.234,56". Every text passed here is fixed in the test, so the parse is taken as having
// succeeded.
Dinheiro reais(const QString& texto)
{
    return Dinheiro::ler(texto).value();
}

// An empty text gives zero at the requested number of decimals, so a row can leave a rate,
// reduction, margin or typed value blank. The default of five decimals is the one used for unit
// prices and ICMS rates; quantities and percentages pass 2.
Quantidade qtd(const QString& texto, int casas = 5)
{
    return texto.isEmpty() ? Quantidade::de(0, casas) : Quantidade::ler(texto, casas).value();
}

// Fixed issue date of every sale. The installment checks expect due dates of kData plus 30 days
// per installment number, and typed installments are dated as offsets from it.
const QDate kData(2024, 3, 10);

// A sale of one unit to client 50 on kData, condition 10.
Transacao venda()
{
    // The id 321 reappears in the installment descriptions checked later, such as "Cliente Teste -
    // Transacao: 321". Condition 10 is the non-free one; tests switch to 1 when they need the free
    // condition.
    Transacao t;
    t.cabecalho.id = 321;
    t.cabecalho.unidade = 7;
    t.cabecalho.pessoa = 50;
    t.cabecalho.data = kData;
    t.cabecalho.condicaoPagamento = 10;
    t.cabecalho.tipoLancamento = 3;
    t.cabecalho.centroCusto = 1;
    return t;
}

// The list price is the unit price taken at two decimals and read as cents. For "100" that is
// 10000 units, or 100,00, so a line carries no discount unless a test sets valorItemOriginal apart
// from the price.
LinhaItem item(const QString& preco, const QString& quantidade)
{
    LinhaItem l;
    l.produto = 1;
    l.valorUnitario = qtd(preco);
    l.quantidade = qtd(quantidade, 2);
    l.valorItemOriginal = Dinheiro::deCentavos(l.valorUnitario.comCasas(2).unidades());
    return l;
}

// Unlike an item, a service's price has two decimals, so "333,33" is held exactly.
LinhaServico servico(const QString& preco, const QString& quantidade)
{
    LinhaServico l;
    l.servico = 1;
    l.valorUnitario = qtd(preco, 2);
    l.quantidade = qtd(quantidade, 2);
    return l;
}

// Every condition built here has id 10, a 30-day period and a first installment 30 days out, so
// installment i falls due on kData + 30·i. A blank percentage or rate becomes zero through qtd.
CondicaoPagamento condicao(int n, Entrada entrada = Entrada::Sem, const QString& percentual = {},
                           Juros juros = Juros::Sem, const QString& taxa = {})
{
    CondicaoPagamento c;
    c.id = 10;
    c.quantidadeParcelas = n;
    c.periodo = 30;
    c.diasPrimeiraParcela = 30;
    c.entrada = entrada;
    c.percentualEntrada = qtd(percentual, 2);
    c.juros = juros;
    c.taxaJuros = qtd(taxa, 2);
    return c;
}

// The client name and the launch type description end up in installment descriptions and
// settlement texts ("Recto. cfe. Dinheiro/... - Cliente Teste"). Account plan 4 is checked on each
// generated installment.
OrigemParcelas origem(std::optional<CondicaoPagamento> c)
{
    OrigemParcelas o;
    o.condicao = std::move(c);
    o.planoConta = 4;
    o.nomeCliente = QStringLiteral("Cliente Teste");
    o.descricaoTipoLancamento = QStringLiteral("Dinheiro");
    o.dataInclusao = kData;
    o.usuario = 2;
    return o;
}

// Formats the installment amounts in order, so a whole generation compares to one list of texts
// and a mismatch shows every value.
QStringList valores(const QList<Parcela>& parcelas)
{
    QStringList r;
    for (const Parcela& p : parcelas)
        r << p.valor.formatar();
    return r;
}

// Adds the amounts starting from a default Dinheiro, which these tests treat as 0,00, as in the
// `parcela.valor > Dinheiro()` check.
Dinheiro soma(const QList<Parcela>& parcelas)
{
    Dinheiro s;
    for (const Parcela& p : parcelas)
        s += p.valor;
    return s;
}

} // namespace

// Lets QTest::addColumn and QFETCH carry the two condition enums in the data tables below.
Q_DECLARE_METATYPE(tarvelune::condicoes::Entrada)
Q_DECLARE_METATYPE(tarvelune::condicoes::Juros)

class TestRecalculo : public QObject {
    Q_OBJECT

private slots:
    // One row per rule of the item taxes: bases less their reductions, each
    // tax on its base with the rate as given and rounded once, the final
    // consumer's IPI in the ICMS base, the substitution, the regimes, the
    // values typed by the user and the inputs out of range.
    void itemTaxes_data()
    {
        // The rates and the unit price read at five decimals, while reductions, margin and IPI
        // read at two; see the qtd calls in itemTaxes.
        QTest::addColumn<QString>("preco");
        QTest::addColumn<QString>("quantidade");
        QTest::addColumn<QString>("ipi");
        QTest::addColumn<QString>("icms");
        QTest::addColumn<QString>("reducaoIpi");
        QTest::addColumn<QString>("reducaoIcms");
        QTest::addColumn<QString>("margem");
        QTest::addColumn<bool>("separar");
        QTest::addColumn<bool>("consumidorFinal");
        QTest::addColumn<int>("regime"); // 0 normal, 1 Simples ICMS, 2 federal Simples
        QTest::addColumn<QString>("ipiDigitado");
        QTest::addColumn<QString>("icmsDigitado");
        // baseIPI | IPI | baseICMS | ICMS | baseST | ST
        QTest::addColumn<QStringList>("esperado");

        // 2 × 100,00 = 200,00 is both bases; 10 % of it gives IPI 20,00 and 18 % gives ICMS 36,00.
        QTest::newRow("2 x 100,00, IPI 10 %, ICMS 18 %")
            << "100" << "2" << "10" << "18" << "" << "" << "" << false << false << 0 << "" << ""
            << QStringList{"200,00", "20,00", "200,00", "36,00", "0,00", "0,00"};
        // The ICMS base becomes 200,00 + 20,00 IPI = 220,00, and 18 % of that is 39,60.
        QTest::newRow("final consumer: the IPI in the ICMS base")
            << "100" << "2" << "10" << "18" << "" << "" << "" << false << true << 0 << "" << ""
            << QStringList{"200,00", "20,00", "220,00", "39,60", "0,00", "0,00"};
        // The substitution base is 200,00 × 1,40 = 280,00, without the IPI. 18 % of it is 50,40,
        // less the own 36,00, leaving 14,40.
        QTest::newRow("margin 40 % separated: 50,40 - 36,00")
            << "100" << "2" << "10" << "18" << "" << "" << "40" << true << false << 0 << "" << ""
            << QStringList{"200,00", "20,00", "200,00", "36,00", "280,00", "14,40"};
        // Without separation the own ICMS and its base are zero, and the whole 50,40 is carried as
        // substitution.
        QTest::newRow("margin 40 % not separated: no own ICMS")
            << "100" << "2" << "10" << "18" << "" << "" << "40" << false << false << 0 << "" << ""
            << QStringList{"200,00", "20,00", "0,00", "0,00", "280,00", "50,40"};
        // 72 × 2 = 144,00 and 12,5 % of it is exactly 18,00, which shows the half percent is not
        // cut off. A zero ICMS rate leaves the ICMS base at zero as well.
        QTest::newRow("IPI 12,5 % acts as 12,5 %")
            << "72" << "2" << "12,5" << "0" << "" << "" << "" << false << false << 0 << "" << ""
            << QStringList{"144,00", "18,00", "0,00", "0,00", "0,00", "0,00"};
        // The gross is 180,00. The IPI base is 180 × 0,80 = 144,00, taxed at 10 % to 14,40. The
        // ICMS base is 180 × 0,90 = 162,00, taxed at 18 % to 29,16.
        QTest::newRow("reductions: IPI 20 %, ICMS 10 %")
            << "90" << "2" << "10" << "18" << "20" << "10" << "" << false << false << 0 << "" << ""
            << QStringList{"144,00", "14,40", "162,00", "29,16", "0,00", "0,00"};
        // 39,60 × 18 % = 7,128, rounded once to 7,13. The IPI base stays 0,00 because its rate is
        // zero.
        QTest::newRow("ICMS to the cent: 39,60 x 18 % = 7,13")
            << "39,6" << "1" << "0" << "18" << "" << "" << "" << false << false << 0 << "" << ""
            << QStringList{"0,00", "0,00", "39,60", "7,13", "0,00", "0,00"};
        // Regime 1 sets the Simples rate equal to the icms column. 100,00 × 1,23456 % = 1,23456,
        // which is kept and shown as 1,2346.
        QTest::newRow("Simples ICMS 1,23456 %: five decimals of rate, four of value")
            << "100" << "1" << "0" << "1,23456" << "" << "" << "" << false << false << 1 << "" << ""
            << QStringList{"0,00", "0,00", "100,00", "1,2346", "0,00", "0,00"};
        // The IPI is unchanged, but under the federal Simples the line has no own ICMS and no ICMS
        // base.
        QTest::newRow("federal Simples: no own ICMS")
            << "100" << "2" << "10" << "18" << "" << "" << "" << false << false << 2 << "" << ""
            << QStringList{"200,00", "20,00", "0,00", "0,00", "0,00", "0,00"};
        // 0,33333 × 3 = 0,99999, shown as 1,00. The IPI is 0,099999, which rounds to 0,10, and the
        // ICMS is 0,1799982, which rounds to 0,18.
        QTest::newRow("unit price of 5 decimals: the exact gross 0,99999")
            << "0,33333" << "3" << "10" << "18" << "" << "" << "" << false << false << 0 << "" << ""
            << QStringList{"1,00", "0,10", "1,00", "0,18", "0,00", "0,00"};
        // 10,0125 x 2 = 20,025: ICMS 18 % of it is 3,6045 (3,60), where a gross
        // first rounded to 20,03 would give 3,61.
        QTest::newRow("4-decimal price: ICMS on the exact gross")
            << "10,0125" << "2" << "0" << "18" << "" << "" << "" << false << false << 0 << "" << ""
            << QStringList{"0,00", "0,00", "20,03", "3,60", "0,00", "0,00"};
        // Every rate and the margin count as zero here, and so every base is zero as well, even
        // with separation asked for.
        QTest::newRow("negative rates and margin count as 0")
            << "100" << "1" << "-10" << "-18" << "" << "" << "-40" << true << false << 0 << "" << ""
            << QStringList{"0,00", "0,00", "0,00", "0,00", "0,00", "0,00"};
        // An IPI reduction of 150 % is held to 100 %, so the IPI base and value are zero. An ICMS
        // reduction of -10 % is held to 0 %, so its base is the full 100,00.
        QTest::newRow("reductions held within 0 and 100")
            << "100" << "1" << "10" << "18" << "150" << "-10" << "" << false << false << 0 << "" << ""
            << QStringList{"0,00", "0,00", "100,00", "18,00", "0,00", "0,00"};
        // The substitution base is 100,00 × 1,01 = 101,00, and 18 % of it is 18,18. The computed
        // 18,00 is subtracted, not the typed 25,00, so the result is 0,18 rather than a negative
        // amount.
        QTest::newRow("a typed ICMS above the substitution: the substitution from the computed 18,00")
            << "100" << "1" << "0" << "18" << "" << "" << "1" << true << false << 0 << "" << "25"
            << QStringList{"0,00", "0,00", "100,00", "25,00", "101,00", "0,18"};
        // The line shows the typed 30,00 as its own ICMS, while the substitution is still 50,40 −
        // 36,00 = 14,40.
        QTest::newRow("typed ICMS: own ICMS typed, substitution from the computed 36,00")
            << "100" << "2" << "0" << "18" << "" << "" << "40" << true << false << 0 << "" << "30"
            << QStringList{"0,00", "0,00", "200,00", "30,00", "280,00", "14,40"};
        // Without separation there is no own ICMS at all, so the typed 30,00 is ignored and the
        // substitution stays 50,40.
        QTest::newRow("typed ICMS, not separated: substitution 50,40 whatever is typed")
            << "100" << "2" << "0" << "18" << "" << "" << "40" << false << false << 0 << "" << "30"
            << QStringList{"0,00", "0,00", "0,00", "0,00", "280,00", "50,40"};
        // The typed 12,00 replaces the computed IPI of 10,00 and goes into the consumer's ICMS
        // base: 112,00 × 10 % = 11,20.
        QTest::newRow("typed IPI kept and in the final consumer's ICMS base")
            << "100" << "1" << "10" << "10" << "" << "" << "" << false << true << 0 << "12" << ""
            << QStringList{"100,00", "12,00", "112,00", "11,20", "0,00", "0,00"};
    }
    // Builds one line from the row, applies its rates, regime and typed values, and compares the
    // six bases and values calcularLinhaItem writes back into the line.
    void itemTaxes()
    {
        QFETCH(QString, preco);
        QFETCH(QString, quantidade);
        QFETCH(QString, ipi);
        QFETCH(QString, icms);
        QFETCH(QString, reducaoIpi);
        QFETCH(QString, reducaoIcms);
        QFETCH(QString, margem);
        QFETCH(bool, separar);
        QFETCH(bool, consumidorFinal);
        QFETCH(int, regime);
        QFETCH(QString, ipiDigitado);
        QFETCH(QString, icmsDigitado);
        QFETCH(QStringList, esperado);

        LinhaItem l = item(preco, quantidade);
        l.tributacao.aliquotaIPI = qtd(ipi, 2);
        l.tributacao.aliquotaICMS = qtd(icms);
        l.tributacao.reducaoBaseIPI = qtd(reducaoIpi, 2);
        l.tributacao.reducaoBaseICMS = qtd(reducaoIcms, 2);
        l.tributacao.margemSubstituicao = qtd(margem, 2);
        l.tributacao.separarSubstituicao = separar;
        if (!ipiDigitado.isEmpty())
            l.ipiDigitado = reais(ipiDigitado);
        if (!icmsDigitado.isEmpty())
            l.icmsDigitado = qtd(icmsDigitado, 2);
        ParametrosFiscais p;
        // Regime 1 gives the Simples ICMS the same rate as the line, so both rate sources agree.
        // Regime 2 only raises the federal Simples flag.
        if (regime == 1)
            p.regime.simplesICMS = qtd(icms);
        p.regime.optanteSimplesFederal = regime == 2;
        // Only the line and the parameters are involved, with no header or totals, so each row
        // checks the per-line rule alone.
        calcularLinhaItem(l, consumidorFinal, p);
        QCOMPARE((QStringList{l.baseIPI.formatar(), l.valorIPI.formatar(), l.baseICMS.formatar(),
                              l.valorICMS.formatar(), l.baseSubstituicao.formatar(), l.valorSubstituicao.formatar()}),
                 esperado);
    }

    // Services are taxed on the quantity taken as a whole number (half to
    // the even number), each value to the cent; only the retentions the
    // service retains are taken.
    void serviceTaxes_data()
    {
        // Every row uses ISS 5 %, PIS 0,65 %, Cofins 3 %, CSSL 1 %, IRRF 1,5 % and INSS 11 %, set
        // in serviceTaxes.
        QTest::addColumn<QString>("preco");
        QTest::addColumn<QString>("quantidade");
        QTest::addColumn<bool>("retemIss");
        QTest::addColumn<bool>("retemFederais");
        // ISS retained | ISS to pay | PIS | Cofins | CSSL | IRRF | INSS
        QTest::addColumn<QStringList>("esperado");
        // 1,5 rounds to 2, the even number, so 200,00 is taxed and the ISS to pay is 10,00. With
        // no retention flag, the other columns stay zero.
        QTest::newRow("1,5 hours billed: taxed on 2 hours, 200,00")
            << "100" << "1,5" << false << false << QStringList{"0,00", "10,00", "0,00", "0,00", "0,00", "0,00", "0,00"};
        // 2,5 also rounds to 2, showing the rule is half to even rather than half up.
        QTest::newRow("2,5 hours billed: taxed on 2 hours")
            << "100" << "2,5" << false << false << QStringList{"0,00", "10,00", "0,00", "0,00", "0,00", "0,00", "0,00"};
        // 0,4 rounds to 0, so nothing is taxed even though the federal retentions are on.
        QTest::newRow("0,4 hours billed: taxed on none")
            << "100" << "0,4" << false << true << QStringList{"0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00"};
        // 2,51 rounds to 3, giving 3 × 333,33 = 999,99. Each tax is then rounded to the cent: ISS
        // 49,9995 to 50,00, PIS 6,4999 to 6,50, Cofins 29,9997 to 30,00, CSSL 9,9999 to 10,00,
        // IRRF 14,99985 to 15,00 and INSS 109,9989 to 110,00.
        QTest::newRow("2,51 hours billed: taxed on 3 hours, every retention")
            << "333,33" << "2,51" << false << true
            << QStringList{"0,00", "50,00", "6,50", "30,00", "10,00", "15,00", "110,00"};
        // The 5,00 of ISS moves from to-pay to retained; no federal flag is set, so those columns
        // stay zero.
        QTest::newRow("ISS retained") << "100" << "1" << true << false
                                      << QStringList{"5,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00"};
        // On 333,33: ISS 16,6665 to 16,67, PIS 2,166645 to 2,17, Cofins 9,9999 to 10,00, CSSL
        // 3,3333 to 3,33, IRRF 4,99995 to 5,00 and INSS 36,6663 to 36,67. Cofins and CSSL are
        // non-zero only in rows with the federal flags.
        QTest::newRow("every retention, each to the cent")
            << "333,33" << "1" << false << true
            << QStringList{"0,00", "16,67", "2,17", "10,00", "3,33", "5,00", "36,67"};
    }
    // calcularLinhaServico fills l.valores from the quantity, the price and the rates and flags
    // set below.
    void serviceTaxes()
    {
        QFETCH(QString, preco);
        QFETCH(QString, quantidade);
        QFETCH(bool, retemIss);
        QFETCH(bool, retemFederais);
        QFETCH(QStringList, esperado);
        LinhaServico l = servico(preco, quantidade);
        l.tributacao.iss = qtd("5", 2);
        l.tributacao.pis = qtd("0,65", 2);
        l.tributacao.cofins = qtd("3", 2);
        l.tributacao.cssl = qtd("1", 2);
        l.tributacao.irrf = qtd("1,5", 2);
        l.tributacao.inss = qtd("11", 2);
        l.tributacao.retemISS = retemIss;
        // Raises the PIS, INSS and IRRF flags together, so a row turns the federal retentions on
        // or off as one group.
        l.tributacao.retemPIS = l.tributacao.retemINSS = l.tributacao.retemIRRF = retemFederais;
        calcularLinhaServico(l);
        const ValoresServico& v = l.valores;
        QCOMPARE((QStringList{v.issRetido.formatar(), v.issPagar.formatar(), v.pis.formatar(), v.cofins.formatar(),
                              v.cssl.formatar(), v.irrf.formatar(), v.inss.formatar()}),
                 esperado);
    }

    // The totals add what the lines store: three lines of 0,33333 are 0,99
    // as printed, not 1,00.
    void totalsAreSumsOfTheStoredLineValues()
    {
        // Each line is 0,33333 × 1, stored at the cent as 0,33, which is why the products total is
        // 0,99 rather than the 1,00 a sum of exact grosses would give.
        Transacao t = venda();
        for (int i = 0; i < 3; ++i) {
            LinhaItem l = item("0,33333", "1");
            l.tributacao.aliquotaIPI = qtd("10", 2);
            l.tributacao.aliquotaICMS = qtd("18");
            t.itens << l;
        }
        // Freight, insurance and other expenses all enter the transaction total, but only the
        // freight gets an ICMS, through p.aliquotaFrete.
        t.cabecalho.valorFrete = reais("50");
        t.cabecalho.valorSeguro = reais("1,50");
        t.cabecalho.valorOutrasDespesas = reais("2");
        ParametrosFiscais p;
        p.aliquotaFrete = qtd("12", 2);
        // Recalculates every line and then the header totals from the stored line values.
        recalcularValores(t, p);
        const TotaisCabecalho& r = t.cabecalho.totais;
        QCOMPARE(r.produtos.formatar(), QStringLiteral("0,99"));
        QCOMPARE(r.ipi.formatar(), QStringLiteral("0,09"));         // 3 x 0,03
        QCOMPARE(r.icms.formatar(), QStringLiteral("6,18"));        // 3 x 0,06 + 50,00 x 12 %
        QCOMPARE(r.baseICMS.formatar(), QStringLiteral("50,99"));   // the freight in the base
        QCOMPARE(r.transacao.formatar(), QStringLiteral("54,58"));  // 0,99 + 0,09 + 50 + 1,50 + 2
    }

    // What the client pays does not depend on a typed own ICMS (2 x 100,00,
    // ICMS 18 %, margin 40 % separated: 200,00 + 14,40), and the freight's
    // ICMS is in the totals under every regime (100,00 at 12 %: 12,00).
    void totalsOfTypedIcmsAndFreight_data()
    {
        QTest::addColumn<QString>("icmsDigitado");
        QTest::addColumn<int>("regime"); // 0 normal, 2 federal Simples
        QTest::addColumn<QString>("frete");
        // transaction total | ICMS total | ICMS base total
        QTest::addColumn<QStringList>("esperado");
        // 2 × 100,00 plus a separated substitution of 14,40 makes 214,40, with own ICMS 36,00 on a
        // base of 200,00.
        QTest::newRow("computed ICMS") << "" << 0 << "" << QStringList{"214,40", "36,00", "200,00"};
        // Only the ICMS total follows the typed 30,00; the total paid and the ICMS base do not
        // change.
        QTest::newRow("typed ICMS 30,00") << "30" << 0 << "" << QStringList{"214,40", "30,00", "200,00"};
        // A typed 0,00 also drops the line's base from the ICMS base total, while the client still
        // pays 214,40.
        QTest::newRow("typed ICMS 0,00") << "0" << 0 << "" << QStringList{"214,40", "0,00", "0,00"};
        // The item has no own ICMS, but the freight still has 100,00 × 12 % = 12,00 on a base of
        // 100,00. The total is 200,00 + 14,40 + 100,00 = 314,40.
        QTest::newRow("federal Simples with freight: only the freight's ICMS")
            << "" << 2 << "100" << QStringList{"314,40", "12,00", "100,00"};
        // 36,00 + 12,00 = 48,00 on a base of 200,00 + 100,00 = 300,00.
        QTest::newRow("normal regime with freight") << "" << 0 << "100" << QStringList{"314,40", "48,00", "300,00"};
    }
    void totalsOfTypedIcmsAndFreight()
    {
        QFETCH(QString, icmsDigitado);
        QFETCH(int, regime);
        QFETCH(QString, frete);
        QFETCH(QStringList, esperado);
        Transacao t = venda();
        LinhaItem l = item("100", "2");
        l.tributacao.aliquotaICMS = qtd("18");
        l.tributacao.margemSubstituicao = qtd("40", 2);
        l.tributacao.separarSubstituicao = true;
        if (!icmsDigitado.isEmpty())
            l.icmsDigitado = qtd(icmsDigitado, 2);
        t.itens << l;
        if (!frete.isEmpty())
            t.cabecalho.valorFrete = reais(frete);
        ParametrosFiscais p;
        p.aliquotaFrete = qtd("12", 2);
        p.regime.optanteSimplesFederal = regime == 2;
        recalcularValores(t, p);
        const TotaisCabecalho& r = t.cabecalho.totais;
        QCOMPARE((QStringList{r.transacao.formatar(), r.icms.formatar(), r.baseICMS.formatar()}), esperado);
        // The substitution total stays 14,40 in every row, whatever the regime, the typed ICMS or
        // the freight.
        QCOMPARE(r.substituicao.formatar(), QStringLiteral("14,40"));
    }

    // The lines keep every IRRF and INSS amount, but the header retains IRRF only above 10,00 and
    // INSS only above 29,00, as the rows below pin down.
    void totalsOfServicesAndMinimumRetentions_data()
    {
        QTest::addColumn<QString>("irrfLinha");
        QTest::addColumn<QString>("inssLinha");
        QTest::addColumn<QString>("irrfTotal");
        QTest::addColumn<QString>("inssTotal");
        // Both amounts are at or below their minimums, so neither is retained in the totals.
        QTest::newRow("IRRF 9,99 and INSS 29,00: not retained") << "9,99" << "29" << "0,00" << "0,00";
        // IRRF of exactly 10,00 is still not retained, while INSS of 29,01 is, so both minimums
        // compare strictly.
        QTest::newRow("IRRF 10,00: not retained") << "10" << "29,01" << "0,00" << "29,01";
        QTest::newRow("IRRF 10,01 kept") << "10,01" << "100" << "10,01" << "100,00";
    }
    void totalsOfServicesAndMinimumRetentions()
    {
        QFETCH(QString, irrfLinha);
        QFETCH(QString, inssLinha);
        QFETCH(QString, irrfTotal);
        QFETCH(QString, inssTotal);
        // One line of 1.000,00 whose rates give the amounts of the row.
        Transacao t = venda();
        LinhaServico l = servico("1000", "1");
        l.tributacao.retemIRRF = l.tributacao.retemINSS = true;
        // Turns the row's amount into a rate on 1.000,00. For example, 9,99 is 999 cents, which
        // gives 99900 units at five decimals, or 0,99900 %, and 0,999 % of 1.000,00 is 9,99.
        l.tributacao.irrf = Quantidade::de(reais(irrfLinha).centavos() * 100, 5);
        l.tributacao.inss = Quantidade::de(reais(inssLinha).centavos() * 100, 5);
        t.servicos << l;
        recalcularValores(t, ParametrosFiscais{});
        QCOMPARE(t.cabecalho.totais.irrfRetido.formatar(), irrfTotal);
        QCOMPARE(t.cabecalho.totais.inssRetido.formatar(), inssTotal);
        // The line keeps its values; retentions never reduce the total.
        QCOMPARE(t.servicos[0].valores.irrf, reais(irrfLinha));
        QCOMPARE(t.servicos[0].valores.inss, reais(inssLinha));
        QCOMPARE(t.cabecalho.totais.servicos.formatar(), QStringLiteral("1.000,00"));
        QCOMPARE(t.cabecalho.totais.transacao.formatar(), QStringLiteral("1.000,00"));
    }

    // The first line sells at 90,00 against a list price of 100,00, two units, so its discount is
    // 20,00. The second line has no discount.
    void specialDiscountPrintsListPrices()
    {
        Transacao t = venda();
        LinhaItem l = item("90", "2");
        l.valorItemOriginal = reais("100");
        t.itens << l << item("10", "1");
        ParametrosFiscais p;
        recalcularValores(t, p);
        QCOMPARE(descontoTotal(t.itens).formatar(), QStringLiteral("20,00"));
        QCOMPARE(t.cabecalho.totais.produtos.formatar(), QStringLiteral("190,00"));
        // With the special discount printed, products are valued at list price, 200,00 + 10,00 =
        // 210,00, yet the transaction total stays 190,00.
        p.imprimirDescontoEspecial = true;
        recalcularValores(t, p);
        QCOMPARE(t.cabecalho.totais.produtos.formatar(), QStringLiteral("210,00"));
        QCOMPARE(t.cabecalho.totais.transacao.formatar(), QStringLiteral("190,00"));
    }

    // Every kind of condition: equal parts, down payment by percentage and
    // by share, simple and compound interest (with a down payment, over all
    // the condition's periods), one installment; amounts that add up and none of 0,00.
    void installments_data()
    {
        QTest::addColumn<QString>("total");
        QTest::addColumn<int>("n");
        QTest::addColumn<Entrada>("entrada");
        QTest::addColumn<QString>("percentual");
        QTest::addColumn<Juros>("juros");
        QTest::addColumn<QString>("taxa");
        QTest::addColumn<QStringList>("esperadas");
        // 1.000,00 / 3 gives 333,33 twice, and the last installment takes the remainder, 1.000,00
        // − 666,66 = 333,34.
        QTest::newRow("3 equal, the rest in the last") << "1000" << 3 << Entrada::Sem << "" << Juros::Sem << ""
                                                        << QStringList{"333,33", "333,33", "333,34"};
        // 20 % down is 200,00, and the remaining 800,00 is split over the other two installments
        // as 400,00 each.
        QTest::newRow("20 % down") << "1000" << 3 << Entrada::Percentual << "20" << Juros::Sem << ""
                                   << QStringList{"200,00", "400,00", "400,00"};
        // A percentage of 0 does not give a zero down payment; it behaves as an equal share,
        // 1.000,00 / 4.
        QTest::newRow("down payment of percentage 0: an equal share")
            << "1000" << 4 << Entrada::Percentual << "0" << Juros::Sem << ""
            << QStringList{"250,00", "250,00", "250,00", "250,00"};
        // The down payment is one of the equal parts, 1.000,00 / 4 = 250,00.
        QTest::newRow("down payment as a share") << "1000" << 4 << Entrada::NoValorDasParcelas << "" << Juros::Sem
                                                 << "" << QStringList{"250,00", "250,00", "250,00", "250,00"};
        // The total grows for the whole term: 1.000,00 × 1,03² = 1.060,90, split into two
        // installments of 530,45.
        QTest::newRow("compound 3 %") << "1000" << 2 << Entrada::Sem << "" << Juros::Compostos << "3"
                                      << QStringList{"530,45", "530,45"};
        // 1.000,00 × (1 + 2 × 3 %) = 1.060,00, split into two installments of 530,00.
        QTest::newRow("simple 3 %") << "1000" << 2 << Entrada::Sem << "" << Juros::Simples << "3"
                                    << QStringList{"530,00", "530,00"};
        // 20 % down is 200,00. The remaining 800,00 × 1,03³ = 874,18 is split into two
        // installments of 437,09.
        QTest::newRow("20 % down, compound 3 % over the 3 periods, the down payment's included")
            << "1000" << 3 << Entrada::Percentual << "20" << Juros::Compostos << "3"
            << QStringList{"200,00", "437,09", "437,09"};
        // The remaining 800,00 × (1 + 3 × 3 %) = 872,00 is split into two installments of 436,00.
        QTest::newRow("20 % down, simple 3 % over 3 periods")
            << "1000" << 3 << Entrada::Percentual << "20" << Juros::Simples << "3"
            << QStringList{"200,00", "436,00", "436,00"};
        // 250,00 is paid down. The remaining 750,00 × 1,03⁴ = 844,13 is split as 281,38 and
        // 281,38, and the last takes the remainder, 281,37.
        QTest::newRow("a share down, compound 3 % over the 4 periods")
            << "1000" << 4 << Entrada::NoValorDasParcelas << "" << Juros::Compostos << "3"
            << QStringList{"250,00", "281,38", "281,38", "281,37"};
        // 50 % of 100,01 is 50,005, taken as 50,01 down; the rest, 50,00, is the second
        // installment.
        QTest::newRow("50 % down on 100,01") << "100,01" << 2 << Entrada::Percentual << "50" << Juros::Sem << ""
                                             << QStringList{"50,01", "50,00"};
        // 10 % of 0,01 would be 0,00, so instead of leaving zero installments the whole 0,01
        // becomes a single installment.
        QTest::newRow("10 % down on 0,01: one installment") << "0,01" << 3 << Entrada::Percentual << "10"
                                                            << Juros::Sem << "" << QStringList{"0,01"};
        // 0,02 / 5 would give installments of 0,00, so the amount collapses into one installment
        // of 0,02.
        QTest::newRow("0,02 in 5: no installment of 0,00") << "0,02" << 5 << Entrada::Sem << "" << Juros::Sem << ""
                                                           << QStringList{"0,02"};
        QTest::newRow("one installment") << "1234,56" << 1 << Entrada::Sem << "" << Juros::Sem << ""
                                         << QStringList{"1.234,56"};
        // One period of 3 % compound interest on 1.000,00 gives 1.030,00.
        QTest::newRow("one installment with compound interest") << "1000" << 1 << Entrada::Sem << "" << Juros::Compostos
                                                                << "3" << QStringList{"1.030,00"};
        // Nothing remains after a 100 % down payment, so only the down payment itself is
        // generated.
        QTest::newRow("100 % down") << "50" << 2 << Entrada::Percentual << "100" << Juros::Sem << ""
                                    << QStringList{"50,00"};
    }
    // Checks the generated amounts and then every other field of each installment against the
    // condition's 30-day rhythm and the origin's data.
    void installments()
    {
        QFETCH(QString, total);
        QFETCH(int, n);
        QFETCH(Entrada, entrada);
        QFETCH(QString, percentual);
        QFETCH(Juros, juros);
        QFETCH(QString, taxa);
        QFETCH(QStringList, esperadas);
        Transacao t = venda();
        t.cabecalho.totais.transacao = reais(total);
        QVERIFY(gerarParcelas(t, origem(condicao(n, entrada, percentual, juros, taxa))).ok());
        QCOMPARE(valores(t.parcelas), esperadas);
        for (int i = 0; i < t.parcelas.size(); ++i) {
            const Parcela& p = t.parcelas.at(i);
            QCOMPARE(p.numero, i + 1);
            QCOMPARE(p.vencimento, kData.addDays(30 * (i + 1)));
            QCOMPARE(p.saldo, p.valor);
            QCOMPARE(p.situacao, kParcelaAberta);
            QCOMPARE(p.planoConta, qint64(4));
            QCOMPARE(p.descricao, QStringLiteral("Cliente Teste - Transacao: 321"));
        }
        // Only without interest must the installments add back exactly to the total; interest rows
        // add more than the total.
        if (juros == Juros::Sem)
            QCOMPARE(soma(t.parcelas), reais(total));
    }

    // What leaves the installments alone, and what leaves none.
    void installmentsNotGenerated()
    {
        // Starts from one typed installment of 40,00, which the first generations must leave
        // untouched.
        Transacao t = venda();
        t.cabecalho.totais.transacao = reais("100");
        Parcela digitada;
        digitada.numero = 1;
        digitada.valor = reais("40");
        digitada.vencimento = kData;
        t.parcelas = {digitada};

        // Under the free condition, generation succeeds without touching the typed installment.
        t.cabecalho.condicaoPagamento = 1; // the free condition
        QVERIFY(gerarParcelas(t, origem(condicao(3))).ok());
        QCOMPARE(t.parcelas.size(), 1);
        t.cabecalho.condicaoPagamento = 10;
        // With the entry direction, generation also leaves the installment as it was.
        t.cabecalho.senso = kSensoEntrada;
        QVERIFY(gerarParcelas(t, origem(condicao(3))).ok());
        QCOMPARE(t.parcelas.size(), 1);

        // The first generation after the condition is no longer free
        // replaces the typed installments.
        t.cabecalho.senso = kSensoSaida;
        // Back in the exit direction with condition 10, generation replaces the typed installment
        // with 100,00 / 2.
        QVERIFY(gerarParcelas(t, origem(condicao(2))).ok());
        QCOMPARE(valores(t.parcelas), (QStringList{"50,00", "50,00"}));
        // A total of 0 and a missing condition leave none.
        t.cabecalho.totais.transacao = Dinheiro();
        QVERIFY(gerarParcelas(t, origem(condicao(2))).ok());
        QVERIFY(t.parcelas.isEmpty());
        t.cabecalho.totais.transacao = reais("100");
        QVERIFY(gerarParcelas(t, origem(std::nullopt)).ok());
        QVERIFY(t.parcelas.isEmpty());
    }

    // A down payment in percent with one installment cannot place the rest:
    // refused with a message, the installments as they were.
    void downPaymentWithOneInstallmentIsRefused()
    {
        // Generates two installments of 50,00 first, so the refusal can be checked against a
        // non-empty list.
        Transacao t = venda();
        t.cabecalho.totais.transacao = reais("100");
        QVERIFY(gerarParcelas(t, origem(condicao(2))).ok());
        const QList<Parcela> antes = t.parcelas;
        // 30 % down with one installment leaves no installment for the remaining 70,00.
        const Resultado r = gerarParcelas(t, origem(condicao(1, Entrada::Percentual, "30")));
        QCOMPARE(r.situacao, Situacao::Recusado);
        QCOMPARE(r.mensagem, QString::fromUtf8(kEntradaSemParcelas));
        QCOMPARE(t.parcelas, antes);
    }

    // Generating again what is stored keeps the stored rows; a condition with
    // a cash account settles each installment exactly once.
    void regenerationKeepsEqualRowsAndSettlesOnce()
    {
        // The total is recomputed from the single 300,00 item, so three installments of 100,00 are
        // generated.
        Transacao t = venda();
        t.cabecalho.totais.transacao = reais("300");
        CondicaoPagamento c = condicao(3);
        // With a cash account on the condition, each installment is settled at generation: in
        // full, on its due date, to account 8.
        c.conta = ContaBaixa::Caixa;
        c.contaId = 8;
        t.itens << item("300", "1");
        QVERIFY(recalcular(t, ParametrosFiscais{}, origem(c)).ok());
        QCOMPARE(t.parcelas.size(), 3);
        for (int i = 0; i < t.parcelas.size(); ++i) {
            Parcela& p = t.parcelas[i];
            // Giving the installments and their settlements ids marks them as stored rows, so the
            // next comparison proves regeneration keeps them rather than rebuilding equal ones.
            p.id = 100 + i; // as stored
            QCOMPARE(p.situacao, kParcelaBaixada);
            QCOMPARE(p.baixas.size(), 1);
            QCOMPARE(p.baixas[0].contaCaixa, qint64(8));
            QCOMPARE(p.baixas[0].valor, p.valor);
            QCOMPARE(p.baixas[0].data, p.vencimento);
            QCOMPARE(p.baixas[0].descricao, QStringLiteral("Recto. cfe. Dinheiro/docto n.º  - Cliente Teste"));
            p.baixas[0].id = 200 + i;
        }
        const QList<Parcela> guardadas = t.parcelas;
        // The same total generates the same rows, so the stored rows, ids included, are kept and
        // no second settlement is added.
        QVERIFY(recalcular(t, ParametrosFiscais{}, origem(c)).ok());
        QCOMPARE(t.parcelas, guardadas);
        // A new total: new rows, each settled once.
        t.itens << item("30", "1");
        // A new total of 330,00 gives 110,00 per installment as new rows. Every id is back to 0,
        // and each installment has one fresh settlement.
        QVERIFY(recalcular(t, ParametrosFiscais{}, origem(c)).ok());
        QCOMPARE(valores(t.parcelas), (QStringList{"110,00", "110,00", "110,00"}));
        for (const Parcela& p : std::as_const(t.parcelas)) {
            QCOMPARE(p.id, qint64(0));
            QCOMPARE(p.baixas.size(), 1);
            QCOMPARE(p.baixas[0].id, qint64(0));
        }
    }

    // Typed installments are numbered after the highest number, one per due
    // date, and only where nothing is generated.
    void typedInstallments()
    {
        // Typed installments need the free condition and go through an origin without a condition.
        // A number of 0 asks for a new installment.
        Transacao t = venda();
        t.cabecalho.condicaoPagamento = 1;
        const OrigemParcelas o = origem(std::nullopt);
        auto digitar = [&](int numero, int dias, const char* valor) {
            Parcela p;
            p.numero = numero;
            p.emissao = kData;
            p.vencimento = kData.addDays(dias);
            p.valor = reais(QString::fromLatin1(valor));
            p.numeroDocumento = QStringLiteral("D%1").arg(dias);
            return gravarParcelaDigitada(t, p, o);
        };
        QVERIFY(digitar(0, 30, "10").ok());
        QVERIFY(digitar(0, 60, "20").ok());
        QVERIFY(digitar(0, 90, "30").ok());
        // Deleting number 2 leaves numbers 1 and 3, so the next typed installment shows whether
        // numbering follows the count or the highest number.
        QVERIFY(excluirParcelaDigitada(t, 2).ok());
        QVERIFY(digitar(0, 120, "40").ok());
        QCOMPARE(t.parcelas.last().numero, 4); // highest + 1, not count + 1
        QCOMPARE(t.parcelas.last().descricao, QStringLiteral("Cliente Teste - Transação: 321"));
        QCOMPARE(t.parcelas.last().condicaoPagamento, qint64(0));

        // A second installment for the 90-day due date is refused as a duplicate, and the refusal
        // names the due date field.
        const Resultado repetida = digitar(0, 90, "5");
        QCOMPARE(repetida.situacao, Situacao::Duplicado);
        QCOMPARE(repetida.campo, QStringLiteral("txtDataVencimento"));
        // Editing one keeps its own due date and number.
        QVERIFY(digitar(3, 90, "33").ok());
        QCOMPARE(valores(t.parcelas), (QStringList{"10,00", "33,00", "40,00"}));
        // The numbers in use are now 1, 3 and 4, so the next one is 5.
        QCOMPARE(proximoNumeroParcela(t.parcelas), 5);

        t.cabecalho.condicaoPagamento = 10;
        // Under condition 10 an installment can no longer be typed.
        QCOMPARE(digitar(0, 150, "1").situacao, Situacao::Recusado);
    }

    void listPriceDiscountAndIcmsRate()
    {
        // The list price starts as the register price. The resale price applies only when the
        // reseller/consumer option is on and the client is not a final consumer. Once a table is
        // used, only the table price counts, and it is 0,00 while the item has none.
        FontesPreco f;
        f.valorReais = reais("100");
        f.valorRevenda = reais("80");
        QCOMPARE(precoDeLista(f), reais("100"));
        f.utilizarRevendedorConsumidor = true;
        QCOMPARE(precoDeLista(f), reais("80"));
        f.consumidorFinal = true;
        QCOMPARE(precoDeLista(f), reais("100"));
        f.comTabela = true;
        QCOMPARE(precoDeLista(f), Dinheiro()); // not in the table
        f.valorTabela = reais("77,77");
        QCOMPARE(precoDeLista(f), reais("77,77"));

        // 100,00 less 10 % is 90,0000, four decimals by default.
        QCOMPARE(precoComDesconto(reais("100"), qtd("10", 2)).formatar(), QStringLiteral("90,0000"));
        // 99,99 × 0,875 = 87,49125, kept as 87,4913.
        QCOMPARE(precoComDesconto(reais("99,99"), qtd("12,5", 2)).formatar(), QStringLiteral("87,4913"));
        // The typed discount rounds the price once, to the cent: 94,95495.
        QCOMPARE(precoComDesconto(reais("99,90"), qtd("4,95", 2), 2).formatar(), QStringLiteral("94,95"));
        // Without the decimals argument the same 94,95495 keeps four decimals, 94,9550.
        QCOMPARE(precoComDesconto(reais("99,90"), qtd("4,95", 2)).formatar(), QStringLiteral("94,9550"));
        // A discount read at five decimals, 12,34500 %, gives 87,655, rounded to 87,66.
        QCOMPARE(precoComDesconto(reais("100"), qtd("12,345"), 2).formatar(), QStringLiteral("87,66"));
        // The discount is read back as one minus price over list: 1 − 80 / 100 = 20,00 %. For 2
        // against 3 that is 33,333, or 33,33.
        QCOMPARE(descontoDoPreco(reais("100"), qtd("80")).formatar(), QStringLiteral("20,00"));
        QCOMPARE(descontoDoPreco(reais("3"), qtd("2")).formatar(), QStringLiteral("33,33"));
        // A price above the list price gives 0,00 rather than a negative discount.
        QCOMPARE(descontoDoPreco(reais("100"), qtd("120")).formatar(), QStringLiteral("0,00"));

        // 10,56 x 5,12345 = 54,103632: kept with five decimals, not to the cent.
        PrecoEmMoeda moeda{2, qtd("5,12345"), kData, reais("10,56")};
        QCOMPARE(precoEmReais(moeda).formatar(), QStringLiteral("54,10363"));
    }

    void icmsRatePrecedence_data()
    {
        // The rows walk the precedence from the top. The Simples rate wins over everything. Code
        // 7101 gives 0. Otherwise the reseller/consumer option picks the state's consumer or
        // resale rate. Next comes the item's own state rate, and last the state's rate.
        QTest::addColumn<bool>("simples");
        QTest::addColumn<QString>("natureza");
        QTest::addColumn<bool>("revendedorConsumidor");
        QTest::addColumn<bool>("consumidorFinal");
        QTest::addColumn<bool>("aliquotaProduto");
        QTest::addColumn<QString>("esperada");
        QTest::newRow("Simples first") << true << "7101" << true << true << true << "1,23456";
        QTest::newRow("abroad") << false << "7101" << true << true << true << "0,00000";
        // With the option on, a final consumer gets the state's 18 %; the next row, not a final
        // consumer, gets the resale 12 %.
        QTest::newRow("consumer") << false << "5102" << true << true << true << "18,00000";
        QTest::newRow("reseller") << false << "5102" << true << false << true << "12,00000";
        QTest::newRow("item's own rate") << false << "5102" << false << false << true << "7,00000";
        QTest::newRow("the state's") << false << "5102" << false << false << false << "18,00000";
    }
    void icmsRatePrecedence()
    {
        QFETCH(bool, simples);
        QFETCH(QString, natureza);
        QFETCH(bool, revendedorConsumidor);
        QFETCH(bool, consumidorFinal);
        QFETCH(bool, aliquotaProduto);
        QFETCH(QString, esperada);
        FontesAliquotaICMS f;
        if (simples)
            f.simplesICMS = qtd("1,23456");
        f.codigoNatureza = natureza;
        f.utilizarRevendedorConsumidor = revendedorConsumidor;
        f.consumidorFinal = consumidorFinal;
        f.aliquotaICMSProduto = aliquotaProduto;
        f.temEnderecoCobranca = true;
        f.percentualICMSEstado = qtd("18", 2);
        f.percentualICMSRevendaEstado = qtd("12", 2);
        f.aliquotaProdutoEstado = qtd("7", 2);
        // Every row has a billing address, so a rate is always present.
        QCOMPARE(aliquotaICMSDoItem(f).value().formatar(), esperada);
        // Without a billing address no rate is returned at all, even with a Simples rate or an
        // item rate set.
        f.temEnderecoCobranca = false;
        QVERIFY(!aliquotaICMSDoItem(f));
    }

    // The credit left must be at least 1,00; installments settled on the spot
    // owe nothing.
    void creditLimit_data()
    {
        QTest::addColumn<bool>("bloquear");
        QTest::addColumn<QString>("emAberto");
        QTest::addColumn<QString>("transacao");
        QTest::addColumn<bool>("baixada");
        QTest::addColumn<bool>("aceito");
        // 1.000,00 − 999,50 leaves 0,50 of credit, below the 1,00 minimum, so the sale is refused.
        QTest::newRow("999,50 owed: refused") << true << "999,50" << "0" << false << false;
        // Exactly 1,00 of credit left is accepted.
        QTest::newRow("999,00 owed: accepted") << true << "999" << "0" << false << true;
        // 1.000,00 − 500,00 − 499,50 of this sale's open installment leaves 0,50, so the sale is
        // refused.
        QTest::newRow("the sale's own installments count") << true << "500" << "499,50" << false << false;
        // A settled installment adds nothing to what this sale owes, so 500,00 remains.
        QTest::newRow("settled installments do not") << true << "500" << "499,50" << true << true;
        // A limit that does not block accepts even 5.000,00 owed against 1.000,00.
        QTest::newRow("a limit that does not block") << false << "5000" << "0" << false << true;
    }
    void creditLimit()
    {
        QFETCH(bool, bloquear);
        QFETCH(QString, emAberto);
        QFETCH(QString, transacao);
        QFETCH(bool, baixada);
        QFETCH(bool, aceito);
        Transacao t = venda();
        Parcela p;
        p.valor = p.saldo = reais(transacao);
        p.situacao = baixada ? kParcelaBaixada : kParcelaAberta;
        t.parcelas << p;
        // The row's owed amount is given in two parts, emAberto − 100 and 100, which add back to
        // it.
        const CreditoCliente c{reais("1000"), bloquear, reais(emAberto) - reais("100"), reais("100")};
        const Resultado r = verificarLimiteCredito(c, emAbertoNaTransacao(t));
        QCOMPARE(r.ok(), aceito);
        if (!aceito)
            QCOMPARE(r.mensagem, mensagemLimiteCredito());
    }

    // A few hundred random sales: the installments add up to the total (plus
    // the interest) with none of 0,00, and the line taxes add up to the totals.
    void randomSalesAddUp()
    {
        // A fixed seed makes every run draw the same 400 sales, so the case number in a failure
        // message reproduces it.
        QRandomGenerator gerador(20240310);
        // QRandomGenerator::bounded excludes its upper bound, so adding one makes the range
        // include ate.
        auto aleatorio = [&](int de, int ate) { return static_cast<qint64>(gerador.bounded(de, ate + 1)); };
        for (int caso = 0; caso < 400; ++caso) {
            Transacao t = venda();
            ParametrosFiscais p;
            // About one sale in four has a Simples ICMS rate up to 5 %, and one in six is under
            // the federal Simples.
            if (aleatorio(0, 3) == 0)
                p.regime.simplesICMS = Quantidade::de(aleatorio(0, 500000), 5);
            p.regime.optanteSimplesFederal = aleatorio(0, 5) == 0;
            t.cabecalho.consumidorFinal = aleatorio(0, 1) == 1;
            for (qint64 i = aleatorio(0, 12); i > 0; --i) {
                LinhaItem l;
                // The draws cover unit prices up to 500,00000, quantities from 0,01 to 1.000,00,
                // IPI up to 30 %, ICMS up to 25 % and reductions up to 50 %. The margin is zero in
                // about half the lines and otherwise up to 80 %.
                l.valorUnitario = Quantidade::de(aleatorio(0, 50000000), 5);
                l.quantidade = Quantidade::de(aleatorio(1, 100000), 2);
                l.tributacao.aliquotaIPI = Quantidade::de(aleatorio(0, 3000), 2);
                l.tributacao.aliquotaICMS = Quantidade::de(aleatorio(0, 2500000), 5);
                l.tributacao.reducaoBaseICMS = Quantidade::de(aleatorio(0, 5000), 2);
                l.tributacao.margemSubstituicao = Quantidade::de(aleatorio(0, 1) * aleatorio(0, 8000), 2);
                l.tributacao.separarSubstituicao = aleatorio(0, 1) == 1;
                t.itens << l;
            }
            for (qint64 i = aleatorio(0, 4); i > 0; --i) {
                // Services are priced 1 to 200.000 whole reais with 1 to 10 units, ISS 2 % to 5 %,
                // and IRRF 1,5 % retained in about half of them.
                LinhaServico l = servico(QString::number(aleatorio(1, 200000)), QString::number(aleatorio(1, 10)));
                l.tributacao.iss = Quantidade::de(aleatorio(200, 500), 2);
                l.tributacao.irrf = Quantidade::de(150, 2);
                l.tributacao.retemIRRF = aleatorio(0, 1) == 1;
                t.servicos << l;
            }
            // About half the sales have freight, up to 1.000,00.
            t.cabecalho.valorFrete = Dinheiro::deCentavos(aleatorio(0, 1) * aleatorio(0, 100000));
            const Entrada entrada = static_cast<Entrada>(aleatorio(0, 2));
            // With a down payment, at least two installments are drawn, since a percentage down
            // payment with one installment is refused.
            const int n = static_cast<int>(aleatorio(entrada == Entrada::Sem ? 1 : 2, 24));
            const Juros juros = static_cast<Juros>(aleatorio(0, 2));
            // The down payment percentage is drawn from 1 to 100 and the interest rate from 0 to 5
            // %.
            CondicaoPagamento c = condicao(n, entrada, QString::number(aleatorio(1, 100)), juros,
                                           QString::number(aleatorio(0, 5)));
            QVERIFY(recalcular(t, p, origem(c)).ok());

            const TotaisCabecalho& r = t.cabecalho.totais;
            Dinheiro ipi;
            Quantidade icms;
            Dinheiro st;
            Dinheiro iss;
            for (const LinhaItem& l : std::as_const(t.itens)) {
                ipi += l.valorIPI;
                // Line ICMS values are quantities that can keep four decimals under the Simples
                // rate, so they are added unrounded, and the total must match them exactly.
                icms = icms + l.valorICMS;
                st += l.valorSubstituicao;
                QVERIFY(!l.valorSubstituicao.isNegativo());
                // Under the federal Simples no line may carry its own ICMS.
                QVERIFY(l.valorICMS.isZero() || !p.regime.optanteSimplesFederal);
            }
            for (const LinhaServico& l : std::as_const(t.servicos))
                iss += l.valores.iss();
            QCOMPARE(r.ipi, ipi);
            QCOMPARE(r.substituicao, st);
            // Retained and owed ISS together must equal the sum of every line's ISS.
            QCOMPARE(r.issRetido + r.issDevido, iss);
            QCOMPARE(r.icms, icms);

            // A sale with a zero total must have no installments, and the installment checks are
            // skipped for it.
            if (r.transacao.isZero()) {
                QVERIFY(t.parcelas.isEmpty());
                continue;
            }
            QVERIFY(!t.parcelas.isEmpty());
            // Merging would-be installments of 0,00 can leave fewer installments than the
            // condition has, never more.
            QVERIFY(t.parcelas.size() <= n);
            for (const Parcela& parcela : std::as_const(t.parcelas))
                QVERIFY2(parcela.valor > Dinheiro(), qPrintable(QStringLiteral("caso %1").arg(caso)));
            // With interest at a positive rate the installments may exceed the total, but never
            // fall short of it.
            if (juros == Juros::Sem || c.taxaJuros.isZero())
                QCOMPARE(soma(t.parcelas), r.transacao);
            else
                QVERIFY(soma(t.parcelas) >= r.transacao);
        }
    }
};

// Runs without a window; every check here works on values in memory.
QTEST_GUILESS_MAIN(TestRecalculo)
#include "tst_recalculo.moc"
