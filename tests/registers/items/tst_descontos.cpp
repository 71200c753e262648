// Item discounts: the general surcharge or discount over a transaction's
// lines with their taxes, the base reductions of a party and an item, the
// per-party rows and the batch that never touches an existing row.
#include "ItensFixture.h"
#include "support/ContextoTeste.h"
#include "support/SchemaFixture.h"

#include "common/sql/Statements.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedDialogs.h"
#include "registers/discounts/Descontos.h"

using namespace tarvelune;
using namespace tarvelune::cadastros;
using namespace tarvelune::test;

// Registers TabelaDesconto with Qt's meta-type system, which QTest::addColumn and QFETCH need to
// carry it in data rows.
Q_DECLARE_METATYPE(tarvelune::cadastros::TabelaDesconto)

class TestDescontos : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls init before every test function, so each test starts from a new session set up
    // by prepararSessaoCadastros.
    void init() { prepararSessaoCadastros(); }

    // concedido is the percentage the line records as granted: a discount reports its own size,
    // and a surcharge marked with '+' reports 0.
    void theGeneralPercentageChangesTheUnitValue_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("novo");
        QTest::addColumn<double>("concedido");
        QTest::newRow("discount 10") << "10" << "100,00" << "90,00" << 10.0;
        // The factor 1 − 0,125 = 0,875 is rounded to 0,88 before it is applied, so 100,00 becomes
        // 88,00 rather than 87,50.
        QTest::newRow("discount 12,5: factor rounded to 0,88") << "12,5" << "100,00" << "88,00" << 12.5;
        QTest::newRow("surcharge +10") << "+10" << "100,00" << "110,00" << 0.0;
        // 33,33 × 1,03 = 34,3299, kept as 34,33.
        QTest::newRow("surcharge to the cent") << "+3" << "33,33" << "34,33" << 0.0;
        // The price is read with five decimals and the new unit value comes back with two: 0,12345
        // × 1,10 = 0,135795, shown as 0,14.
        QTest::newRow("surcharge on a unit price of 5 decimals") << "+10" << "0,12345" << "0,14" << 0.0;
        // 5e12 x 1,12e7: the product is beyond 64 bits before the rounding.
        QTest::newRow("surcharge on a large price") << "+12,34567" << "50.000.000,12345" << "56.172.835,14" << 0.0;
        // Zero leaves the value as it is and grants nothing.
        QTest::newRow("zero") << "0" << "45,67" << "45,67" << 0.0;
    }
    void theGeneralPercentageChangesTheUnitValue()
    {
        QFETCH(QString, texto);
        QFETCH(QString, valor);
        QFETCH(QString, novo);
        QFETCH(double, concedido);
        const std::optional<PercentualGeral> p = lerPercentualGeral(texto);
        QVERIFY(p);
        LinhaParaDesconto linha;
        // Reading with five decimals keeps all of 0,12345, and quantity 1 keeps the line to a
        // single unit.
        linha.valorUnitario = *Quantidade::ler(valor, 5);
        linha.quantidade = Quantidade::inteiro(1);
        // false is the final-consumer flag, the same third argument the tax test varies.
        const LinhaDescontada d = descontarLinha(linha, *p, false);
        QCOMPARE(d.valorUnitario.formatar(), novo);
        QCOMPARE(d.percentualConcedido.paraDouble(), concedido);
        // Text that is not a number, and empty text, give no percentage.
        QVERIFY(!lerPercentualGeral("dez"));
        QVERIFY(!lerPercentualGeral(""));
    }

    // The taxes: each base the line total times the factor its reduction
    // leaves, rounded to two decimals (41,67 % leaves 0,58); the rates as
    // given (12,5 % is not 13 %), the ICMS to the cent, or with four
    // decimals under the Simples ICMS percentage.
    void theTaxesOfALineFollowItsNewValue_data()
    {
        QTest::addColumn<bool>("consumidorFinal");
        QTest::addColumn<QString>("aliquotaIpi");
        QTest::addColumn<bool>("simples");
        QTest::addColumn<QString>("baseIpi");
        QTest::addColumn<QString>("ipi");
        QTest::addColumn<QString>("baseIcms");
        QTest::addColumn<QString>("icms");
        QTest::addColumn<QString>("reducaoIcms");
        // 2 x 100,00 with 10 % off = 180,00; IPI over a base reduced 20 %;
        // ICMS 18 % over a base reduced 10 % unless the row says otherwise.
        QTest::newRow("company buyer") << false << "10" << false << "144,00" << "14,40" << "162,00" << "29,16" << "10";
        // The IPI is added after the reduction: 180,00 × 0,90 + 14,40 = 176,40, and 18 % of that
        // is 31,752, kept as 31,75.
        QTest::newRow("final consumer: the IPI is in the ICMS base")
            << true << "10" << false << "144,00" << "14,40" << "176,40" << "31,75" << "10";
        // 144,00 × 12,5 % = 18,00, while a rate rounded to 13 % would give 18,72.
        QTest::newRow("IPI 12,5 %: 18,00, not 18,72") << false << "12,5" << false << "144,00" << "18,00" << "162,00"
                                                     << "29,16" << "10";
        // This row uses the same final-consumer base, but with simplesICMS set the ICMS keeps four
        // decimals: 31,7520.
        QTest::newRow("Simples: four decimals") << true << "10" << true << "144,00" << "14,40" << "176,40"
                                                << "31,7520" << "10";
        // 1 − 0,4167 = 0,5833 becomes 0,58, so the base is 180,00 × 0,58 = 104,40 and the ICMS is
        // 18,792, kept as 18,79.
        QTest::newRow("ICMS base reduced 41,67 %: factor 0,58") << false << "10" << false << "144,00" << "14,40"
                                                                << "104,40" << "18,79" << "41,67";
    }
    void theTaxesOfALineFollowItsNewValue()
    {
        QFETCH(bool, consumidorFinal);
        QFETCH(QString, aliquotaIpi);
        QFETCH(bool, simples);
        QFETCH(QString, baseIpi);
        QFETCH(QString, ipi);
        QFETCH(QString, baseIcms);
        QFETCH(QString, icms);
        QFETCH(QString, reducaoIcms);
        LinhaParaDesconto linha;
        linha.valorUnitario = Quantidade::inteiro(100);
        linha.quantidade = Quantidade::inteiro(2);
        linha.tributacao.aliquotaICMS = Quantidade::inteiro(18);
        linha.tributacao.aliquotaIPI = *Quantidade::ler(aliquotaIpi, 2);
        linha.tributacao.reducaoBaseICMS = *Quantidade::ler(reducaoIcms, 2);
        linha.tributacao.reducaoBaseIPI = Quantidade::inteiro(20);
        // A default RegimeICMS serves every row except the Simples one, which sets simplesICMS to
        // 18.
        RegimeICMS regime;
        if (simples)
            regime.simplesICMS = Quantidade::inteiro(18);
        const LinhaDescontada d = descontarLinha(linha, *lerPercentualGeral("10"), consumidorFinal, regime);
        QCOMPARE(d.impostos.baseIPI.formatar(), baseIpi);
        QCOMPARE(d.impostos.valorIPI.formatar(), ipi);
        QCOMPARE(d.impostos.baseICMS.formatar(), baseIcms);
        QCOMPARE(d.impostos.valorICMS.formatar(), icms);
        // The rerun keeps the reductions but sets both rates to zero. The ICMS base and the IPI
        // value then come out zero, so a line without rates carries no tax.
        linha.tributacao.aliquotaICMS = Quantidade::inteiro(0);
        linha.tributacao.aliquotaIPI = Quantidade::inteiro(0);
        const LinhaDescontada semImpostos = descontarLinha(linha, *lerPercentualGeral("10"), consumidorFinal, regime);
        QVERIFY(semImpostos.impostos.baseICMS.isZero());
        QVERIFY(semImpostos.impostos.valorIPI.isZero());
    }

    void theBaseReductionComesFromPartyRowOrItem_data()
    {
        QTest::addColumn<TabelaDesconto>("base");
        QTest::addColumn<double>("padraoCliente");
        QTest::addColumn<double>("linhaCliente");
        QTest::addColumn<double>("esperado");
        QTest::newRow("ICMS: party default wins") << TabelaDesconto::BaseICMS << 10.0 << 25.0 << 10.0;
        QTest::newRow("ICMS: the party's row for the item") << TabelaDesconto::BaseICMS << 0.0 << 25.0 << 25.0;
        QTest::newRow("ICMS: the item's own") << TabelaDesconto::BaseICMS << 0.0 << 0.0 << 5.0;
        QTest::newRow("IPI: party default wins") << TabelaDesconto::BaseIPI << 7.0 << 25.0 << 7.0;
        QTest::newRow("IPI: the party's row for the item") << TabelaDesconto::BaseIPI << 0.0 << 25.0 << 25.0;
        QTest::newRow("IPI: the item's own") << TabelaDesconto::BaseIPI << 0.0 << 0.0 << 3.0;
    }
    // The reduction is taken from the first non-zero of three sources: the party's default for
    // that base, then the party's own row for the item, then the item's DescontoBaseICMS or
    // DescontoBaseIPI (5 and 3 here). For example, the "party default wins" rows set both 10 and
    // 25 and get 10.
    void theBaseReductionComesFromPartyRowOrItem()
    {
        QFETCH(TabelaDesconto, base);
        QFETCH(double, padraoCliente);
        QFETCH(double, linhaCliente);
        QFETCH(double, esperado);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararCadastrosItens());
        QVERIFY(criarItem(1, "P1", "Parafuso"));
        // With no WHERE clause every item gets ICMS 5 and IPI 3, and item 1 is the only item.
        QVERIFY(executar("UPDATE Produto SET DescontoBaseICMS = 5, DescontoBaseIPI = 3"));
        // Only the column of the base under test is set, and the other default stays 0.
        QVERIFY(executar(base == TabelaDesconto::BaseICMS
                             ? "UPDATE PessoaCliente SET DescontoPadraoBaseICMS = ? WHERE PessoaID = 50"
                             : "UPDATE PessoaCliente SET DescontoPadraoBaseIPI = ? WHERE PessoaID = 50",
                         {padraoCliente}));
        // Rows that expect the item's own value write no party row at all.
        if (linhaCliente != 0) {
            ScriptedDialogs dialogs;
            // Id 0 creates a new row, while the per-item test passes an existing id to rewrite
            // one.
            QVERIFY(gravarDesconto(base, 0, 50, 1, Quantidade::deDouble(linhaCliente, 2), contextoDeTeste()).ok());
        }
        QCOMPARE(descontoBase(bancoAtual(), base, 50, 1).paraDouble(), esperado);
    }

    void theGeneralPercentageRewritesEveryLineOrNone()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararCadastrosItens());
        QVERIFY(criarItem(1, "P1", "Parafuso"));
        QVERIFY(criarItem(2, "P2", "Porca"));
        QVERIFY(criarMovimento(1, 1, 2, 2, QDate(2024, 3, 5), 1, false, 7, 1, 100));
        QVERIFY(executar("INSERT INTO TransacaoProduto (TransacaoProdutoID, TransacaoID, ProdutoID, Quantidade, "
                         "ValorUnitario, ValorAliquotaICMS, ValorAliquotaIPI, UnidadeOperacionalID, CentroCustoID) "
                         "VALUES (2, 1, 2, 1, 50, 18, 0, 7, 1)"));
        QVERIFY(executar("UPDATE PessoaCliente SET DescontoPadraoBaseICMS = 10 WHERE PessoaID = 50"));
        QVERIFY(executar("UPDATE TransacaoProduto SET ValorBaseCalculoICMSSubst = 70, ValorICMSSubst = 3.6 "
                         "WHERE TransacaoProdutoID = 2"));
        ScriptedDialogs dialogs;
        // false means not a final consumer, so no IPI enters the ICMS base.
        QVERIFY(aplicarPercentualGeral(1, *lerPercentualGeral("12,5"), false, contextoDeTeste()).ok());
        Rows r = bancoAtual().query(SqlStatement(
            "SELECT ValorUnitario, PercentualDescontoConcedido, ValorBaseCalculoICMS, ValorICMS FROM TransacaoProduto "
            "ORDER BY TransacaoProdutoID"));
        QVERIFY(r.next());
        QCOMPARE(r.value(0).toDouble(), 88.0);
        QCOMPARE(r.value(1).toDouble(), 12.5);
        QCOMPARE(r.value(2).toDouble(), 0.0); // no ICMS rate on this line
        QVERIFY(r.next());
        QCOMPARE(r.value(0).toDouble(), 44.0);
        QCOMPARE(r.value(2).toDouble(), 39.6);
        QCOMPARE(r.value(3).toDouble(), 7.13); // 39,60 x 18 %, to the cent
        // The substitution ICMS is left as it was.
        QCOMPARE(Dinheiro::deVariant(bancoAtual().scalar(SqlStatement(
                     "SELECT ValorICMSSubst FROM TransacaoProduto WHERE TransacaoProdutoID = 2"))),
                 Dinheiro::deCentavos(360));
        QCOMPARE(Dinheiro::deVariant(bancoAtual().scalar(SqlStatement(
                     "SELECT ValorBaseCalculoICMSSubst FROM TransacaoProduto WHERE TransacaoProdutoID = 2"))),
                 Dinheiro::deCentavos(7000));

        // Without write permission nothing changes.
        QCOMPARE(aplicarPercentualGeral(1, *lerPercentualGeral("+10"), false,
                                        contextoDeTeste(nullptr, 7, PermissaoTela::Leitura))
                     .situacao,
                 Situacao::SemPermissao);
        // A +10 surcharge would have turned 88,00 into 96,80, so finding 88,00 still there shows
        // the refused call wrote nothing.
        QCOMPARE(bancoAtual().scalar(SqlStatement("SELECT ValorUnitario FROM TransacaoProduto WHERE "
                                                  "TransacaoProdutoID = 1")).toDouble(), 88.0);
    }

    void aPartyHasOneDiscountRowPerItem()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararCadastrosItens());
        QVERIFY(criarItem(1, "P1", "Parafuso"));
        QVERIFY(criarItem(2, "P2", "Porca"));
        ScriptedDialogs dialogs;
        // Each table gets the same sequence in turn: item 2 at 5, item 1 at 7,555, item 2
        // rewritten to 6 through its id, then item 2's row deleted.
        for (const TabelaDesconto t : {TabelaDesconto::Produto, TabelaDesconto::BaseICMS, TabelaDesconto::BaseIPI}) {
            const auto q = [](const char* texto) { return *Quantidade::ler(QString::fromUtf8(texto), 3); };
            const qint64 id = gravarDesconto(t, 0, 50, 2, q("5"), contextoDeTeste()).id;
            QVERIFY(gravarDesconto(t, 0, 50, 1, q("7,555"), contextoDeTeste()).ok());
            // descontoDuplicado looks for a row of party 50 for item 2 while skipping the id
            // given. With 0 it finds item 2's row, and with that row's own id it finds none, so
            // editing a row does not count as a duplicate.
            QVERIFY(descontoDuplicado(bancoAtual(), t, 50, 2, 0).value());
            QVERIFY(!descontoDuplicado(bancoAtual(), t, 50, 2, id).value());
            QVERIFY(gravarDesconto(t, id, 50, 2, q("6"), contextoDeTeste()).ok());
            const QList<DescontoItem> linhas = descontosDoCliente(bancoAtual(), t, 50);
            QCOMPARE(linhas.size(), 2);
            // P1 is listed first although its row was written second.
            QCOMPARE(linhas.at(0).codigo, QStringLiteral("P1"));
            // 7,555 was read with three decimals and comes back with two, rounded up to 7,56.
            QCOMPARE(linhas.at(0).percentual.formatar(), QStringLiteral("7,56"));
            QCOMPARE(linhas.at(1).percentual.formatar(), QStringLiteral("6,00"));
            QCOMPARE(lerDesconto(bancoAtual(), t, id).valor()->descricao, QStringLiteral("Porca"));
            QVERIFY(excluirDesconto(t, id, contextoDeTeste()).ok());
            QCOMPARE(descontosDoCliente(bancoAtual(), t, 50).size(), 1);
            // nomeTabela and tabelaPorNome convert each of the three tables to a name and back.
            QCOMPARE(tabelaPorNome(nomeTabela(t)), std::optional<TabelaDesconto>(t));
        }
        // A name that matches none of the tables gives no table.
        QVERIFY(!tabelaPorNome("Produto; DROP TABLE Produto"));
    }

    void theBatchOnlyAddsRowsForItemsWithoutOne()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararCadastrosItens());
        // Creates items R1 to R4, with item 4 in sub-group 2 and the rest in sub-group 1.
        for (qint64 id = 1; id <= 4; ++id)
            QVERIFY(criarItem(id, QStringLiteral("R%1").arg(id), QStringLiteral("Item %1").arg(id), id == 4 ? 2 : 1));
        // Item 3 stops being raw material, which leaves only items 1 and 2 as raw material in
        // sub-group 1.
        QVERIFY(executar("UPDATE Produto SET MateriaPrima = 0, AquiridoDeTerceiros = 1 WHERE ProdutoID = 3"));
        ScriptedDialogs dialogs;
        // Item 2 gets a 3 % row first, so the batch has something to skip.
        QVERIFY(gravarDesconto(TabelaDesconto::Produto, 0, 50, 2, Quantidade::inteiro(3), contextoDeTeste()).ok());

        FiltroItens filtro;
        filtro.subGrupo = 1;
        // Sub-group 1 holds items 1, 2 and 3.
        QCOMPARE(itensFiltrados(bancoAtual(), filtro).size(), 3);
        filtro.materiaPrima = true;
        QCOMPARE(itensFiltrados(bancoAtual(), filtro).size(), 2);
        filtro = {};
        filtro.referenciaInicial = "R2";
        filtro.referenciaFinal = "R3";
        // The reference range includes both ends, so it returns R2 and R3.
        QCOMPARE(itensFiltrados(bancoAtual(), filtro).size(), 2);
        filtro = {};
        // The bounds are compared as plain text: "'" sorts before "R" and "z" after every "R"
        // code, so all four items fall inside.
        filtro.referenciaInicial = "' OR 1=1 --";
        filtro.referenciaFinal = "z";
        QCOMPARE(itensFiltrados(bancoAtual(), filtro).size(), 4);

        // The batch covers items 1, 2 and 3 at 10 %. Item 2 already has a row, so it stays at 3 %
        // and is listed in ignorados, and only items 1 and 3 are written.
        const ResultadoLote lote = gravarDescontosEmLote(50, {1, 2, 3}, Quantidade::inteiro(10), contextoDeTeste());
        QVERIFY(lote.resultado.ok());
        QCOMPARE(lote.gravados, 2);
        QCOMPARE(lote.ignorados, QList<qint64>({2}));
        const QList<DescontoItem> linhas = descontosDoCliente(bancoAtual(), TabelaDesconto::Produto, 50);
        QCOMPARE(linhas.size(), 3);
        // Item 2's existing 3 % row is untouched, while item 1 got the new 10 %.
        QCOMPARE(linhas.at(1).percentual.formatar(), QStringLiteral("3,00"));
        QCOMPARE(linhas.at(0).percentual.formatar(), QStringLiteral("10,00"));
    }
};

// QTEST_MAIN builds a main() that runs the private slots, and the .moc include is needed because
// the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestDescontos)
#include "tst_descontos.moc"
