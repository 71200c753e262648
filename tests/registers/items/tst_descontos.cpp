// Item discounts: the general surcharge or discount over a transaction's
// lines with their taxes, the base reductions of a party and an item, the
// per-party rows and the batch that never touches an existing row.
#include "ItensFixture.h"
#include "support/SchemaFixture.h"

#include "common/sql/Statements.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedDialogs.h"
#include "registers/discounts/Descontos.h"

using namespace tarvelune;
using namespace tarvelune::cadastros;
using namespace tarvelune::test;

Q_DECLARE_METATYPE(tarvelune::cadastros::TabelaDesconto)

class TestDescontos : public QObject {
    Q_OBJECT

private slots:
    void init() { prepararSessaoCadastros(); }

    void theGeneralPercentageChangesTheUnitValue_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<double>("valor");
        QTest::addColumn<double>("novo");
        QTest::addColumn<double>("concedido");
        QTest::newRow("discount 10") << "10" << 100.0 << 90.0 << 10.0;
        QTest::newRow("discount 12,5: factor rounded to 0,88") << "12,5" << 100.0 << 88.0 << 12.5;
        QTest::newRow("surcharge +10") << "+10" << 100.0 << 110.0 << 0.0;
        QTest::newRow("surcharge to the cent") << "+3" << 33.33 << 34.33 << 0.0;
        QTest::newRow("zero") << "0" << 45.67 << 45.67 << 0.0;
    }
    void theGeneralPercentageChangesTheUnitValue()
    {
        QFETCH(QString, texto);
        QFETCH(double, valor);
        QFETCH(double, novo);
        QFETCH(double, concedido);
        const std::optional<PercentualGeral> p = lerPercentualGeral(texto);
        QVERIFY(p);
        LinhaParaDesconto linha;
        linha.valorUnitario = valor;
        linha.quantidade = 1;
        const LinhaDescontada d = descontarLinha(linha, *p, false);
        QCOMPARE(d.valorUnitario, novo);
        QCOMPARE(d.percentualConcedido, concedido);
        QVERIFY(!lerPercentualGeral("dez"));
        QVERIFY(!lerPercentualGeral(""));
    }

    void theTaxesOfALineFollowItsNewValue_data()
    {
        QTest::addColumn<bool>("consumidorFinal");
        QTest::addColumn<double>("baseIpi");
        QTest::addColumn<double>("ipi");
        QTest::addColumn<double>("baseIcms");
        QTest::addColumn<double>("icms");
        // 2 x 100,00 with 10 % off = 180,00; IPI 10 % over a base reduced
        // 20 %; ICMS 18 % over a base reduced 10 %.
        QTest::newRow("company buyer") << false << 144.0 << 14.4 << 162.0 << 29.16;
        QTest::newRow("final consumer: the IPI is in the ICMS base") << true << 144.0 << 14.4 << 176.4 << 31.752;
    }
    void theTaxesOfALineFollowItsNewValue()
    {
        QFETCH(bool, consumidorFinal);
        QFETCH(double, baseIpi);
        QFETCH(double, ipi);
        QFETCH(double, baseIcms);
        QFETCH(double, icms);
        LinhaParaDesconto linha{100, 2, 18, 10, 10, 20};
        const LinhaDescontada d = descontarLinha(linha, *lerPercentualGeral("10"), consumidorFinal);
        QCOMPARE(d.baseIPI, baseIpi);
        QCOMPARE(d.valorIPI, ipi);
        QCOMPARE(d.baseICMS, baseIcms);
        QCOMPARE(d.valorICMS, icms);
        linha.aliquotaICMS = 0;
        linha.aliquotaIPI = 0;
        const LinhaDescontada semImpostos = descontarLinha(linha, *lerPercentualGeral("10"), consumidorFinal);
        QCOMPARE(semImpostos.baseICMS, 0.0);
        QCOMPARE(semImpostos.valorIPI, 0.0);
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
    void theBaseReductionComesFromPartyRowOrItem()
    {
        QFETCH(TabelaDesconto, base);
        QFETCH(double, padraoCliente);
        QFETCH(double, linhaCliente);
        QFETCH(double, esperado);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararCadastrosItens());
        QVERIFY(criarItem(1, "P1", "Parafuso"));
        QVERIFY(executar("UPDATE Produto SET DescontoBaseICMS = 5, DescontoBaseIPI = 3"));
        QVERIFY(executar(base == TabelaDesconto::BaseICMS
                             ? "UPDATE PessoaCliente SET DescontoPadraoBaseICMS = ? WHERE PessoaID = 50"
                             : "UPDATE PessoaCliente SET DescontoPadraoBaseIPI = ? WHERE PessoaID = 50",
                         {padraoCliente}));
        if (linhaCliente != 0) {
            ScriptedDialogs dialogs;
            gravarDesconto(base, 0, 50, 1, linhaCliente, 1);
        }
        QCOMPARE(descontoBase(base, 50, 1), esperado);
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
        ScriptedDialogs dialogs;
        QCOMPARE(aplicarPercentualGeral(1, *lerPercentualGeral("12,5"), false, 1), 0);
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
        QCOMPARE(r.value(3).toDouble(), 7.128);

        // Without write permission nothing changes.
        QCOMPARE(aplicarPercentualGeral(1, *lerPercentualGeral("+10"), false, 0), 0);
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
        for (const TabelaDesconto t : {TabelaDesconto::Produto, TabelaDesconto::BaseICMS, TabelaDesconto::BaseIPI}) {
            const qint64 id = gravarDesconto(t, 0, 50, 2, 5, 1).id;
            gravarDesconto(t, 0, 50, 1, 7.555, 1);
            QVERIFY(descontoDuplicado(t, 50, 2, 0).value());
            QVERIFY(!descontoDuplicado(t, 50, 2, id).value());
            gravarDesconto(t, id, 50, 2, 6, 1);
            const QList<DescontoItem> linhas = descontosDoCliente(t, 50);
            QCOMPARE(linhas.size(), 2);
            QCOMPARE(linhas.at(0).codigo, QStringLiteral("P1"));
            QCOMPARE(linhas.at(0).percentual, 7.56);
            QCOMPARE(linhas.at(1).percentual, 6.0);
            QCOMPARE(lerDesconto(t, id)->descricao, QStringLiteral("Porca"));
            QCOMPARE(excluirDesconto(t, id, 1), 0);
            QCOMPARE(descontosDoCliente(t, 50).size(), 1);
            QCOMPARE(tabelaPorNome(nomeTabela(t)), std::optional<TabelaDesconto>(t));
        }
        QVERIFY(!tabelaPorNome("Produto; DROP TABLE Produto"));
    }

    void theBatchOnlyAddsRowsForItemsWithoutOne()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararCadastrosItens());
        for (qint64 id = 1; id <= 4; ++id)
            QVERIFY(criarItem(id, QStringLiteral("R%1").arg(id), QStringLiteral("Item %1").arg(id), id == 4 ? 2 : 1));
        QVERIFY(executar("UPDATE Produto SET MateriaPrima = 0, AquiridoDeTerceiros = 1 WHERE ProdutoID = 3"));
        ScriptedDialogs dialogs;
        gravarDesconto(TabelaDesconto::Produto, 0, 50, 2, 3, 1);

        FiltroItens filtro;
        filtro.subGrupo = 1;
        QCOMPARE(itensFiltrados(filtro).size(), 3);
        filtro.materiaPrima = true;
        QCOMPARE(itensFiltrados(filtro).size(), 2);
        filtro = {};
        filtro.referenciaInicial = "R2";
        filtro.referenciaFinal = "R3";
        QCOMPARE(itensFiltrados(filtro).size(), 2);
        filtro = {};
        filtro.referenciaInicial = "' OR 1=1 --";
        filtro.referenciaFinal = "z";
        QCOMPARE(itensFiltrados(filtro).size(), 4);

        const ResultadoLote lote = gravarDescontosEmLote(50, {1, 2, 3}, 10, 1);
        QCOMPARE(lote.resultado, 0);
        QCOMPARE(lote.gravados, 2);
        QCOMPARE(lote.ignorados, QList<qint64>({2}));
        const QList<DescontoItem> linhas = descontosDoCliente(TabelaDesconto::Produto, 50);
        QCOMPARE(linhas.size(), 3);
        QCOMPARE(linhas.at(1).percentual, 3.0);
        QCOMPARE(linhas.at(0).percentual, 10.0);
    }
};

QTEST_MAIN(TestDescontos)
#include "tst_descontos.moc"
