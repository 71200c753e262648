// Prices of items in foreign currencies: the one default currency per item,
// the latest rate of a currency and the item values converted by it.
#include "ItensFixture.h"
#include "support/ContextoTeste.h"
#include "support/SchemaFixture.h"

#include "common/sql/Statements.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedDialogs.h"
#include "registers/items/MoedasProduto.h"
#include "registers/pricing/Cotacao.h"

using namespace tarvelune;
using namespace tarvelune::cadastros;
using namespace tarvelune::test;

namespace {

// Adds one rate of a currency on a date for unit 7 and reports whether the insert worked; the
// tests insert the rates out of date order on purpose.
bool cotacao(qint64 id, qint64 moeda, const QDate& data, double valor)
{
    return executar("INSERT INTO IndiceMonetario (IndiceMonetarioID, MoedaID, Data, ValorEmMoedaCorrente, "
                    "UnidadeOperacionalID) VALUES (?, ?, ?, ?, 7)",
                    {id, moeda, data, valor});
}

// Returns the Padrao flags of an item's currencies in key order, the order they were saved in, so
// a whole expected list such as {1, 0} can be compared at once.
QList<int> padroes(qint64 produto)
{
    QList<int> lista;
    Rows r = bancoAtual().query(
        SqlStatement("SELECT Padrao FROM ProdutoMoeda WHERE ProdutoID = ? ORDER BY ProdutoMoedaID", {produto}));
    while (r.next())
        lista.append(r.value(0).toInt());
    return lista;
}

double valorReais(qint64 produto)
{
    return bancoAtual().scalar(SqlStatement("SELECT ValorReais FROM Produto WHERE ProdutoID = ?", {produto})).toDouble();
}

} // namespace

class TestMoedasProduto : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test function and every data row, so each case starts from a fresh
    // session.
    void init() { prepararSessaoCadastros(); }

    // Each row is one case of decidirPadrao(insercao, existePadrao, marcada, aoCarregar). A new
    // currency becomes the default when the item has none, even if unchecked. Checking a currency
    // also sets zerarOutras so the other defaults are cleared. The last row is an update that
    // unchecks the currency that was default when loaded, and it writes nothing.
    void theDefaultFlagIsDecided_data()
    {
        QTest::addColumn<bool>("insercao");
        QTest::addColumn<bool>("existePadrao");
        QTest::addColumn<bool>("marcada");
        QTest::addColumn<bool>("aoCarregar");
        QTest::addColumn<bool>("gravar");
        QTest::addColumn<int>("padrao");
        QTest::addColumn<bool>("zerar");
        QTest::newRow("insert, first currency") << true << false << false << false << true << 1 << false;
        QTest::newRow("insert, default exists, unchecked") << true << true << false << false << true << 0 << false;
        QTest::newRow("insert, default exists, checked") << true << true << true << false << true << 1 << true;
        QTest::newRow("update, no default yet") << false << false << false << false << true << 1 << false;
        QTest::newRow("update, default kept") << false << true << true << true << true << 1 << false;
        QTest::newRow("update, other kept unchecked") << false << true << false << false << true << 0 << false;
        QTest::newRow("update, checked now") << false << true << true << false << true << 1 << true;
        QTest::newRow("update, default unchecked: nothing") << false << true << false << true << false << 0 << false;
    }
    void theDefaultFlagIsDecided()
    {
        QFETCH(bool, insercao);
        QFETCH(bool, existePadrao);
        QFETCH(bool, marcada);
        QFETCH(bool, aoCarregar);
        QFETCH(bool, gravar);
        QFETCH(int, padrao);
        QFETCH(bool, zerar);
        const DecisaoPadrao d = decidirPadrao(insercao, existePadrao, marcada, aoCarregar);
        QCOMPARE(d.gravar, gravar);
        // padrao is only compared when something is written, so the 0 in the last row is never
        // checked.
        if (gravar)
            QCOMPARE(d.padrao, padrao);
        QCOMPARE(d.zerarOutras, zerar);
    }

    void anItemKeepsOneDefaultCurrency()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararCadastrosItens());
        QVERIFY(executar("INSERT INTO Moeda (MoedaID, Descricao, UnidadeOperacionalID) VALUES (2, 'Euro', 7)"));
        QVERIFY(executar("INSERT INTO Moeda (MoedaID, Descricao, UnidadeOperacionalID) VALUES (3, 'Iene', 7)"));
        QVERIFY(criarItem(1, "P1", "Parafuso"));
        ScriptedDialogs dialogs;
        // Builds a price from comma-decimal text; the result of Dinheiro::ler is dereferenced, so
        // the text must parse.
        const auto q = [](qint64 moeda, const char* texto) {
            return ValorEmMoeda{moeda, *Dinheiro::ler(QString::fromUtf8(texto))};
        };
        // The first currency becomes the default although it is unchecked, which gives {1, 0}
        // after the euro. The price 10,555 is stored rounded to the cent and reads back as 10,56.
        const qint64 dolar = gravarMoedaProduto(0, 1, q(1, "10,555"), false, false, contextoDeTeste()).id;
        const qint64 euro = gravarMoedaProduto(0, 1, q(2, "9"), false, false, contextoDeTeste()).id;
        QCOMPARE(padroes(1), QList<int>({1, 0}));
        QCOMPARE(lerMoedaProduto(bancoAtual(), dolar).valor()->preco.valor.formatar(), QStringLiteral("10,56"));

        // Checking another one moves the default to it.
        QVERIFY(gravarMoedaProduto(0, 1, q(3, "1000"), true, false, contextoDeTeste()).ok());
        QCOMPARE(padroes(1), QList<int>({0, 0, 1}));
        // Editing the euro row with the box checked moves the default back to it and clears the
        // yen.
        QVERIFY(gravarMoedaProduto(euro, 1, q(2, "9,5"), true, false, contextoDeTeste()).ok());
        QCOMPARE(padroes(1), QList<int>({0, 1, 0}));

        // Unchecking the default writes nothing at all.
        const Resultado nada = gravarMoedaProduto(euro, 1, q(3, "1"), false, true, contextoDeTeste());
        QVERIFY(nada.ok());
        QCOMPARE(nada.id, qint64(0));
        QCOMPARE(padroes(1), QList<int>({0, 1, 0}));
        QCOMPARE(lerMoedaProduto(bancoAtual(), euro).valor()->preco, (ValorEmMoeda{2, Dinheiro::deCentavos(950)}));

        // With 0 as the key to skip, the euro row counts as a duplicate of currency 2. Skipping
        // the euro's own key, so that the row can be edited, it does not.
        QVERIFY(moedaDuplicada(bancoAtual(), 1, 2, 0).value());
        QVERIFY(!moedaDuplicada(bancoAtual(), 1, 2, euro).value());

        // The default goes only when it is the last one.
        QVERIFY(exclusaoMoedaRecusada(bancoAtual(), euro, 3));
        QVERIFY(!exclusaoMoedaRecusada(bancoAtual(), dolar, 3));
        QVERIFY(!exclusaoMoedaRecusada(bancoAtual(), euro, 1));
    }

    void theLatestRateIsTheOneOfTheLatestDate()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        // With no rate yet, the currency has no Cotacao and its value is zero rather than an
        // error.
        QVERIFY(!gfUltimaCotacao(bancoAtual(), 1).existe());
        QVERIFY(gfUltimaCotacao(bancoAtual(), 1).valor.isZero());
        // Key 1 carries the latest date and key 3 the earliest, so the pick goes by Data and not
        // by key or insertion order.
        QVERIFY(cotacao(1, 1, QDate(2024, 3, 4), 5.10));
        QVERIFY(cotacao(2, 1, QDate(2024, 3, 1), 4.90));
        QVERIFY(cotacao(3, 1, QDate(2024, 2, 28), 4.80));
        const Cotacao ultima = gfUltimaCotacao(bancoAtual(), 1);
        QCOMPARE(ultima.data, QDate(2024, 3, 4));
        // A rate is formatted with five decimals.
        QCOMPARE(ultima.valor.formatar(), QStringLiteral("5,10000"));
    }

    // reais is taxa × quantidade rounded to the cent: 4.9567 × 3.33 = 16.505811 gives 16.51, and
    // 0.5 × 0.01 = 0.005 rounds up to 0.01. 2 × 3.335 gives 6.67, whereas a quantity first rounded
    // to 3.33 or 3.34 would give 6.66 or 6.68. With no rate at all, the value becomes 0.
    void itemValuesFollowTheLatestRate_data()
    {
        QTest::addColumn<double>("taxa");
        QTest::addColumn<double>("quantidade");
        QTest::addColumn<double>("reais");
        QTest::newRow("whole") << 5.0 << 10.0 << 50.0;
        QTest::newRow("rounded to the cent") << 4.9567 << 3.33 << 16.51;
        QTest::newRow("half a cent away from zero") << 0.5 << 0.01 << 0.01;
        QTest::newRow("the quantity's third decimal counts") << 2.0 << 3.335 << 6.67;
        QTest::newRow("the rate was deleted") << 0.0 << 10.0 << 0.0;
    }
    void itemValuesFollowTheLatestRate()
    {
        QFETCH(double, taxa);
        QFETCH(double, quantidade);
        QFETCH(double, reais);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararCadastrosItens());
        QVERIFY(executar("INSERT INTO Moeda (MoedaID, Descricao, UnidadeOperacionalID) VALUES (2, 'Euro', 7)"));
        QVERIFY(criarItem(1, "P1", "Parafuso", 1, 0, 0, 99));
        QVERIFY(criarItem(2, "P2", "Porca", 1, 0, 0, 77));
        // The older rate of 3.0 makes the March rate the latest one. In the deleted case this
        // older rate is removed too, so no rate is left at all.
        QVERIFY(cotacao(1, 1, QDate(2024, 1, 1), 3.0));
        if (taxa != 0) {
            QVERIFY(cotacao(2, 1, QDate(2024, 3, 1), taxa));
        } else {
            QVERIFY(executar("DELETE FROM IndiceMonetario"));
        }
        // Item 1 has the dollar as default; item 2 only as a second currency.
        QVERIFY(executar("INSERT INTO ProdutoMoeda (ProdutoMoedaID, ProdutoID, MoedaID, QuantidadeMoeda, Padrao, "
                         "UnidadeOperacionalID) VALUES (1, 1, 1, ?, 1, 7)",
                         {quantidade}));
        QVERIFY(executar("INSERT INTO ProdutoMoeda (ProdutoMoedaID, ProdutoID, MoedaID, QuantidadeMoeda, Padrao, "
                         "UnidadeOperacionalID) VALUES (2, 2, 2, 5, 1, 7)"));
        QVERIFY(executar("INSERT INTO ProdutoMoeda (ProdutoMoedaID, ProdutoID, MoedaID, QuantidadeMoeda, Padrao, "
                         "UnidadeOperacionalID) VALUES (3, 2, 1, 5, 0, 7)"));
        ScriptedDialogs dialogs;
        // Only item 1 has currency 1 as its default, so only its ValorReais changes. Item 2 keeps
        // the 77 it was created with, even though it also holds a dollar price.
        QCOMPARE(atualizarValoresEmReais(1, contextoDeTeste()).id, qint64(1));
        QCOMPARE(valorReais(1), reais);
        QCOMPARE(valorReais(2), 77.0);
        // A price in the currency to the cent converts the same way.
        const ValorEmMoeda preco{1, Dinheiro::deDouble(quantidade)};
        // This runs only when the quantity survives as money unchanged. The 3.335 row has a third
        // decimal and skips it.
        if (preco.valor.paraDouble() == quantidade)
            QCOMPARE(valorEmReais(preco, gfUltimaCotacao(bancoAtual(), 1)).paraDouble(), reais);
        // Only the rate of the price's own currency converts it.
        QCOMPARE(valorEmReais(preco, gfUltimaCotacao(bancoAtual(), 2)), Dinheiro());
    }
};

QTEST_MAIN(TestMoedasProduto)
#include "tst_moedasproduto.moc"
