// The item rules with no window: the checks of an item's values, its save
// and the serial number that only goes forward.
#include "ItensFixture.h"
#include "support/ContextoTeste.h"
#include "support/SchemaFixture.h"

#include "common/sql/NullValues.h"
#include "common/sql/Statements.h"
#include "registers/items/RegrasProduto.h"

#include <QtTest>

#include <functional>

using namespace tarvelune;
using namespace tarvelune::cadastros;
using namespace tarvelune::test;

// Registering std::function as a metatype lets each data row carry a lambda that spoils one value.
Q_DECLARE_METATYPE(std::function<void(tarvelune::cadastros::DadosProduto&)>)

namespace {

using Mudanca = std::function<void(DadosProduto&)>;

// Builds an item that passes every check. Its minimum is 2 and maximum 10, so a single change to
// one field is the only reason for a refusal.
DadosProduto itemValido()
{
    DadosProduto p = dadosItem(QStringLiteral("Parafuso sextavado"), QStringLiteral("P-1"));
    p.quantidadeMinima = Quantidade::inteiro(2);
    p.quantidadeMaxima = Quantidade::inteiro(10);
    return p;
}

} // namespace

class TestRegrasProduto : public QObject {
    Q_OBJECT

private slots:
    void init() { prepararSessaoCadastros(); }

    // Each row breaks one value of the valid item and names the column expected in
    // Resultado::campo. Examples: a 101-character description, a minimum of 10,01 over the maximum
    // of 10, percentages of 100,01 or 150, and a net weight of 1,51 over a gross of 1,50. A
    // reference of only blanks counts as missing.
    void valoresRecusados_data()
    {
        QTest::addColumn<Mudanca>("mudanca");
        QTest::addColumn<QString>("campo");
        QTest::newRow("sem referência") << Mudanca([](DadosProduto& p) { p.codigo = "  "; }) << "Codigo";
        QTest::newRow("sem descrição") << Mudanca([](DadosProduto& p) { p.descricao.clear(); }) << "Descricao";
        QTest::newRow("descrição longa") << Mudanca([](DadosProduto& p) { p.descricao = QString(101, u'x'); })
                                         << "Descricao";
        QTest::newRow("sem origem") << Mudanca([](DadosProduto& p) { p.nacional = p.importado = false; })
                                    << "Importado";
        QTest::newRow("sem tipo") << Mudanca([](DadosProduto& p) { p.materiaPrima = p.adquiridoDeTerceiros = false; })
                                  << "MateriaPrima";
        QTest::newRow("sem unidade") << Mudanca([](DadosProduto& p) { p.unidadeMedida = 0; }) << "UnidadeMedidaID";
        QTest::newRow("sem grupo") << Mudanca([](DadosProduto& p) { p.subGrupo = 0; }) << "SubGrupoProdutoID";
        QTest::newRow("sem marca") << Mudanca([](DadosProduto& p) { p.marca = 0; }) << "MarcaID";
        QTest::newRow("sem centro de custo") << Mudanca([](DadosProduto& p) { p.centroCusto = 0; }) << "CentroCustoID";
        QTest::newRow("empacotamento zero")
            << Mudanca([](DadosProduto& p) { p.empacotamentoMinimo = Quantidade::inteiro(0); }) << "EmpacotamentoMinimo";
        QTest::newRow("mínimo acima do máximo")
            << Mudanca([](DadosProduto& p) { p.quantidadeMinima = Quantidade::de(1001, 2); }) << "QuantidadeMinima";
        QTest::newRow("valor de venda negativo")
            << Mudanca([](DadosProduto& p) { p.valorReais = Dinheiro::deCentavos(-1050); }) << "ValorReais";
        QTest::newRow("valor de revenda negativo")
            << Mudanca([](DadosProduto& p) { p.valorRevenda = Dinheiro::deCentavos(-1); }) << "ValorRevenda";
        QTest::newRow("IPI negativo")
            << Mudanca([](DadosProduto& p) { p.aliquotaIPI = Quantidade::de(-1, 2); }) << "AliquotaIPI";
        QTest::newRow("desconto da base do ICMS acima de 100")
            << Mudanca([](DadosProduto& p) { p.descontoBaseICMS = Quantidade::de(10001, 2); }) << "DescontoBaseICMS";
        QTest::newRow("desconto da base do IPI negativo")
            << Mudanca([](DadosProduto& p) { p.descontoBaseIPI = Quantidade::de(-500, 2); }) << "DescontoBaseIPI";
        QTest::newRow("peso líquido acima do bruto") << Mudanca([](DadosProduto& p) {
            p.pesoBruto = Quantidade::de(150, 2);
            p.pesoLiquido = Quantidade::de(151, 2);
        }) << "PesoLiquido";
        QTest::newRow("comissão acima de 100")
            << Mudanca([](DadosProduto& p) { p.percentualComissao = Quantidade::inteiro(150); }) << "PercentualComissao";
    }
    // A refused item must name its field, carry a message and leave the Produto table empty, so
    // the checks run before anything is written.
    void valoresRecusados()
    {
        QFETCH(Mudanca, mudanca);
        QFETCH(QString, campo);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararCadastrosItens());
        DadosProduto p = itemValido();
        mudanca(p);
        const Resultado r = gravarProduto(p, false, contextoDeTeste());
        QCOMPARE(r.situacao, Situacao::Recusado);
        QCOMPARE(r.campo, campo);
        QVERIFY(!r.mensagem.isEmpty());
        QCOMPARE(gfNuloInteiro(db.db().scalar("SELECT COUNT(*) FROM Produto")), qint64(0));
    }

    // A generated reference needs none typed; the item takes its key's.
    void gravaEReferenciaGerada()
    {
        // Item 6 already exists, so the new key is 7. Passing true lets the empty reference
        // through, and the reference becomes the key padded to four digits.
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararCadastrosItens());
        QVERIFY(criarItem(6, "X6", "Outro item"));
        DadosProduto p = itemValido();
        p.codigo.clear();
        const Resultado r = gravarProduto(p, true, contextoDeTeste());
        QVERIFY2(r.ok(), qPrintable(r.mensagem));
        // gravarProduto fills the saved key, reference and unit back into the DadosProduto it was
        // given.
        QCOMPARE(p.id, qint64(7));
        QCOMPARE(p.codigo, QStringLiteral("0007"));
        QCOMPARE(p.unidadeOperacional, qint64(7));
        QCOMPARE(db.db().scalar("SELECT Codigo FROM Produto WHERE ProdutoID = 7").toString(), QStringLiteral("0007"));
        // Read only: nothing is written.
        DadosProduto outro = itemValido();
        // A read-only permission on the screen gives SemPermissao for an otherwise valid item.
        QCOMPARE(gravarProduto(outro, false, contextoDeTeste(nullptr, 7, PermissaoTela::Leitura)).situacao,
                 Situacao::SemPermissao);
    }

    // The first save inserts with serial 50 and fills p.id, so the later saves update the same
    // item. 49 is refused on UltimoNumeroSerie and 60 is accepted and stored.
    void numeroDeSerieSoAvanca()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararCadastrosItens());
        DadosProduto p = itemValido();
        p.ultimoNumeroSerie = 50;
        QVERIFY(gravarProduto(p, false, contextoDeTeste()).ok());
        p.ultimoNumeroSerie = 49;
        const Resultado atras = gravarProduto(p, false, contextoDeTeste());
        QCOMPARE(atras.situacao, Situacao::Recusado);
        QCOMPARE(atras.campo, QStringLiteral("UltimoNumeroSerie"));
        p.ultimoNumeroSerie = 60;
        QVERIFY(gravarProduto(p, false, contextoDeTeste()).ok());
        QCOMPARE(ultimoNumeroSerieGravado(bancoAtual(), p.id).valor(), qint64(60));
    }
};

QTEST_MAIN(TestRegrasProduto)
#include "tst_regrasproduto.moc"
