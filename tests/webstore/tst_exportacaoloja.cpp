// The web data of an item and the store's files on each engine: the offer
// rule, the item and stock files of the demo items byte for byte against
// the golden files, and the cases of prices, weights, stock, compatible
// items and the cheapest item of each supplier.
#include "../registers/items/ItensFixture.h"
#include "support/ContextoTeste.h"
#include "support/SchemaFixture.h"

#include "common/sql/NullValues.h"
#include "platform/db/Database.h"
#include "shell/demo/DemoDatabase.h"
#include "webstore/exportacao/ExportacaoLoja.h"
#include "webstore/produtoweb/RegrasProdutoWeb.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace tarvelune;
using namespace tarvelune::loja;
using namespace tarvelune::test;

namespace {

// The export day: contextoDoDia puts it in the operation context, and the day's stock file the
// tests expect, "05-11-2008.txt", is named after it.
const QDate kDia(2008, 11, 5);

// The folder of golden files comes from the build through TARVELUNE_GOLDEN_LOJA; the demo test
// reads its expected bytes from there, or writes them there when TARVELUNE_GRAVAR_GOLDEN is set.
QString pastaGolden()
{
    return QStringLiteral(TARVELUNE_GOLDEN_LOJA);
}

// Reads a whole file as raw bytes, so encoding and line ends take part in every comparison.
QByteArray lerArquivo(const QString& caminho)
{
    QFile f(caminho);
    // An unopenable file reads as "(ausente)", not as empty bytes, so a missing file never equals
    // an empty expected one: itemSemPreco passes only if "1.txt" exists and is empty.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(ausente)");
}

// Splits on CR LF after a Latin-1 decode, one byte per character; the empty piece after the final
// CR LF is dropped, so "a\r\nb\r\n" gives two lines, not three.
QStringList linhasDe(const QByteArray& bytes)
{
    QStringList linhas = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    return linhas;
}

// Supplier 900 (class 4), for the web rows of the small world.
bool criarFornecedor(qint64 id, const char* nome)
{
    // The document number is built from the id padded to four digits (900 gives "11222333000900")
    // and the code from the id ("F900"); the link to class 4 is what lets the person be chosen as
    // a web supplier, while person 50 is refused on cmbCliente.
    return executar("INSERT INTO Pessoa (PessoaID, TipoPessoaID, Nome, CpfCnpj, Codigo, UnidadeOperacionalID) "
                    "VALUES (?, 2, ?, ?, ?, 7)",
                    {id, QString::fromUtf8(nome), QStringLiteral("1122233300%1").arg(id, 4, 10, QLatin1Char('0')),
                     QStringLiteral("F%1").arg(id)})
        && executar("INSERT INTO Pessoa_ClassePessoa (PessoaID, ClassePessoaID) VALUES (?, 4)", {id});
}

// Web data with the fields every test shares: category 12, a fixed cubic weight and supplier 900
// unless another is given; callers change the rest.
DadosProdutoWeb web(qint64 produto, qint64 fornecedor = 900)
{
    DadosProdutoWeb d;
    d.produto = produto;
    d.fornecedor = fornecedor;
    d.categoria = 12;
    d.pesoCubico = Quantidade::de(150, 2);
    return d;
}

// Logs the refusal's message and detail, so a failing QVERIFY shows the reason and not just false.
bool gravarWeb(const DadosProdutoWeb& d)
{
    const Resultado r = gravarProdutoWeb(contextoDeTeste(), d);
    if (!r.ok())
        qWarning() << r.mensagem << r.detalhe;
    return r.ok();
}

// The test context with its date pinned to kDia, so file names and day-dependent output do not
// follow the clock.
ContextoOperacao contextoDoDia()
{
    ContextoOperacao c = contextoDeTeste();
    c.data = kDia;
    return c;
}

} // namespace

// Each database test opens its own schema database through TARVELUNE_OPEN_SCHEMA_DATABASE, so no
// slot sees another's rows.
class TestExportacaoLoja : public QObject {
    Q_OBJECT

private slots:
    // All three offer fields or none; the first day not after the last.
    void regraDaOferta_data()
    {
        QTest::addColumn<bool>("inicio");
        QTest::addColumn<bool>("fim");
        QTest::addColumn<QString>("preco");
        // The field a refusal names; an empty value means the typed offer is accepted.
        QTest::addColumn<QString>("campo"); // empty: accepted
        QTest::newRow("nenhum") << false << false << "" << "";
        QTest::newRow("os três") << true << true << "99,90" << "";
        QTest::newRow("só o preço") << false << false << "99,90" << "txtInicioOferta";
        QTest::newRow("datas sem preço") << true << true << "" << "txtPrecoOferta";
        QTest::newRow("sem o final") << true << false << "99,90" << "txtFinalOferta";
        QTest::newRow("preço que não é número") << true << true << "abc" << "txtPrecoOferta";
        QTest::newRow("preço negativo") << true << true << "-1,00" << "txtPrecoOferta";
    }

    // Builds the typed offer from the row: dates only when flagged, and a price only when text is
    // given.
    void regraDaOferta()
    {
        QFETCH(bool, inicio);
        QFETCH(bool, fim);
        QFETCH(QString, preco);
        QFETCH(QString, campo);
        OfertaDigitada t;
        if (inicio)
            t.inicio = QDate(2008, 11, 1);
        if (fim)
            t.fim = QDate(2008, 11, 30);
        if (!preco.isEmpty()) {
            // A text that does not read as money leaves the price unset and marks it invalid, so
            // "abc" is refused on txtPrecoOferta rather than being taken as a missing price.
            t.preco = Dinheiro::ler(preco);
            t.precoInvalido = !t.preco;
        }
        std::optional<OfertaProdutoWeb> oferta;
        const Resultado r = lerOferta(t, oferta);
        QCOMPARE(r.campo, campo);
        QCOMPARE(r.ok(), campo.isEmpty());
        // An offer comes out only when accepted and dated: the "nenhum" row is accepted yet yields
        // no offer.
        QCOMPARE(oferta.has_value(), r.ok() && inicio);
    }

    void ofertaInvertida()
    {
        // The start, 1 December, falls after the end, 1 November, so the refusal names the start
        // field.
        OfertaDigitada t{QDate(2008, 12, 1), false, QDate(2008, 11, 1), false, Dinheiro::deCentavos(100), false};
        std::optional<OfertaProdutoWeb> oferta;
        QCOMPARE(lerOferta(t, oferta).campo, QStringLiteral("txtInicioOferta"));
    }

    // Saved, loaded, saved again as an update (also when its supplier is
    // gone), deleted.
    void gravarCarregarExcluir()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        QVERIFY(prepararCadastrosItens() && criarItem(1, "P1", "Parafuso", 1, 0, 0, 10) && criarFornecedor(900, "Aço"));
        DadosProdutoWeb d = web(1);
        d.oferta = OfertaProdutoWeb{QDate(2008, 11, 1), QDate(2008, 11, 30), Dinheiro::deCentavos(899)};
        // Saved with spaces around the model; the comparison below expects it trimmed on load.
        d.modelo = QStringLiteral("  M-10 ");
        QVERIFY(gravarWeb(d));
        Lido<std::optional<ProdutoWebCarregado>> lido = carregarProdutoWeb(test.db(), 1, 7);
        QVERIFY(lido && lido->has_value());
        d.modelo = QStringLiteral("M-10");
        QCOMPARE((*lido)->dados, d);
        QCOMPARE((*lido)->nomeFornecedor, QStringLiteral("Aço"));
        // With the supplier row gone, loading must still find the item's web data.
        QVERIFY(executar("DELETE FROM Pessoa_ClassePessoa WHERE PessoaID = 900"));
        QVERIFY(executar("DELETE FROM Pessoa WHERE PessoaID = 900"));
        lido = carregarProdutoWeb(test.db(), 1, 7);
        QVERIFY(lido && lido->has_value());
        QVERIFY(criarFornecedor(901, "Ferro"));
        d.fornecedor = 901;
        d.oferta.reset();
        // A second save of the same item updates its row: the count stays 1 and, with the offer
        // reset, PrecoOferta becomes NULL.
        QVERIFY(gravarWeb(d));
        QCOMPARE(gfNuloInteiro(test.db().scalar(SqlStatement("SELECT COUNT(*) FROM ProdutoWeb"))), 1);
        QVERIFY(test.db().scalar(SqlStatement("SELECT PrecoOferta FROM ProdutoWeb WHERE ProdutoID = 1")).isNull());
        // Item 0 counts as no item chosen and is refused by message.
        QCOMPARE(gravarProdutoWeb(contextoDeTeste(), web(0, 901)).mensagem, QStringLiteral("Nenhum item selecionado."));
        d.fornecedor = 50; // a client, not a supplier
        QCOMPARE(gravarProdutoWeb(contextoDeTeste(), d).campo, QStringLiteral("cmbCliente"));
        QVERIFY(excluirProdutoWeb(contextoDeTeste(), 1).ok());
        QCOMPARE(gfNuloInteiro(test.db().scalar(SqlStatement("SELECT COUNT(*) FROM ProdutoWeb"))), 0);
        // A context with read-only permission on the screen is refused as SemPermissao before
        // anything is written.
        QCOMPARE(gravarProdutoWeb(contextoDeTeste(&test.db(), 7, PermissaoTela::Leitura), web(1, 901)).situacao,
                 Situacao::SemPermissao);
    }

    // The demo items with their web data: the files byte for byte.
    void arquivosDosItensDaDemonstracao()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        const schema::ApplyResult demo = preencherDadosDemo(test.db());
        QVERIFY2(demo.ok, qPrintable(demo.error));
        Database& db = test.db();
        // Looks up a demo item's id by code in unit 7; the check below requires all three to be
        // found.
        const auto item = [&](const char* codigo) {
            return gfNuloInteiro(db.scalar(SqlStatement(
                "SELECT ProdutoID FROM Produto WHERE Codigo = ? AND UnidadeOperacionalID = 7", {QString::fromLatin1(codigo)})));
        };
        const qint64 cadeira = item("CAD-01");
        const qint64 mesa = item("MES-01");
        const qint64 luminaria = item("LUM-01");
        QVERIFY(cadeira > 0 && mesa > 0 && luminaria > 0);
        // Sub-group 901 is created and all three items are moved into it with the same net weight
        // and minimum stock.
        QVERIFY(executar("INSERT INTO SubGrupoProduto (SubGrupoProdutoID, GrupoProdutoID, Descricao, "
                         "UnidadeOperacionalID) VALUES (901, 1, 'Escritório', 7)"));
        QVERIFY(executar("UPDATE Produto SET SubGrupoProdutoID = 901, PesoLiquido = 8.5, QuantidadeMinima = 2 "
                         "WHERE ProdutoID IN (?, ?, ?)",
                         {cadeira, mesa, luminaria}));
        QVERIFY(criarFornecedor(900, "Móveis Fornecedora Ltda"));
        // Stock bought in besides the demo's own invoice: 20 chairs at 210,40 and 10 lamps at
        // 42,10 on an earlier day (the price sent is that of the latest purchase, the demo's).
        QVERIFY(executar("INSERT INTO Transacao (TransacaoID, TipoTransacaoID, SensoID, Data, NaturezaID, PessoaID, "
                         "UnidadeOperacionalID, CentroCustoID) VALUES (900, 5, 1, ?, "
                         "(SELECT MIN(NaturezaID) FROM Natureza WHERE Codigo = '5102'), 900, 7, 1)",
                         {kDia}));
        QVERIFY(executar("INSERT INTO TransacaoProduto (TransacaoProdutoID, TransacaoID, ProdutoID, Quantidade, "
                         "ValorUnitario, UnidadeOperacionalID, CentroCustoID) VALUES (900, 900, ?, 20, 210.4, 7, 1)",
                         {cadeira}));
        QVERIFY(executar("INSERT INTO TransacaoProduto (TransacaoProdutoID, TransacaoID, ProdutoID, Quantidade, "
                         "ValorUnitario, UnidadeOperacionalID, CentroCustoID) VALUES (901, 900, ?, 10, 42.1, 7, 1)",
                         {luminaria}));
        // The table gets the chair as its compatible item, so the table's file carries a
        // compatible code.
        QVERIFY(executar("INSERT INTO ProdutoCompatibilidade (ProdutoCompatibilidadeID, ProdutoOriginalID, "
                         "ProdutoCompativelID, UnidadeOperacionalID) VALUES (1, ?, ?, 7)",
                         {mesa, cadeira}));
        DadosProdutoWeb d = web(cadeira);
        d.apresentacao = 1;
        d.modelo = QStringLiteral("Ergo Plus");
        d.garantia = QStringLiteral("12 meses");
        d.disponibilidade = QStringLiteral("Pronta entrega");
        d.freteGratis = QStringLiteral("Sul e Sudeste");
        d.codigoMercadoLivre = QStringLiteral("MLB-1001");
        d.oferta = OfertaProdutoWeb{QDate(2008, 11, 1), QDate(2008, 11, 30), Dinheiro::deCentavos(34990)};
        QVERIFY(gravarWeb(d));
        d = web(mesa);
        d.destaque = 1;
        d.categoria = 13;
        d.pesoCubico = Quantidade::de(4250, 2);
        d.naoEnviar = QStringLiteral("Norte");
        QVERIFY(gravarWeb(d));
        QVERIFY(gravarWeb(web(luminaria)));

        // The temporary folder is removed when the test ends, so runs never see each other's
        // files.
        QTemporaryDir pasta;
        QStringList gravados;
        OpcoesExportacao o;
        o.pasta = pasta.path();
        // gravados receives the name of each file written, in the order of writing; the check
        // below relies on that order.
        const Resultado r = exportarLoja(contextoDoDia(), o, &gravados);
        QVERIFY2(r.ok(), qPrintable(r.mensagem + u' ' + r.detalhe));
        // By price within the supplier: the lamp, the chair, the table.
        QCOMPARE(gravados, (QStringList{QString::number(luminaria) + ".txt", QString::number(cadeira) + ".txt",
                                        QString::number(mesa) + ".txt", "05-11-2008.txt"}));
        // Pairs each produced file with its golden file; item files are named by id, golden ones
        // by code, because ids depend on the demo data.
        const QList<std::pair<QString, QString>> arquivos{{QString::number(cadeira) + ".txt", "CAD-01.txt"},
                                                          {QString::number(mesa) + ".txt", "MES-01.txt"},
                                                          {QString::number(luminaria) + ".txt", "LUM-01.txt"},
                                                          {"05-11-2008.txt", "estoque-05-11-2008.txt"}};
        // With the variable set, the loop overwrites the golden files with this run's output and
        // skips the comparison, so the test then passes whatever the output.
        const bool gravarGolden = qEnvironmentVariableIsSet("TARVELUNE_GRAVAR_GOLDEN");
        for (const auto& [feito, golden] : arquivos) {
            const QByteArray conteudo = lerArquivo(QDir(pasta.path()).filePath(feito));
            if (gravarGolden) {
                QFile g(QDir(pastaGolden()).filePath(golden));
                QVERIFY(g.open(QIODevice::WriteOnly));
                g.write(conteudo);
                continue;
            }
            QCOMPARE(conteudo, lerArquivo(QDir(pastaGolden()).filePath(golden)));
        }
    }

    // One item's lines as the cases make them.
    void casosDoArquivoDoItem_data()
    {
        QTest::addColumn<QString>("preparo");
        // The 1-based line of the item file where the expected text starts.
        QTest::addColumn<int>("linha");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("peso 0,25") << "UPDATE Produto SET PesoLiquido = 0.25 WHERE ProdutoID = 1" << 5 << "250";
        QTest::newRow("peso zero") << "UPDATE Produto SET PesoLiquido = 0 WHERE ProdutoID = 1" << 5 << "";
        QTest::newRow("preço 1234,5 sem compra") << "UPDATE Produto SET ValorReais = 1234.5 WHERE ProdutoID = 1" << 4
                                                << "1234.50|0.00";
        QTest::newRow("estoque igual ao mínimo")
            << "UPDATE Produto SET QuantidadeMinima = 5 WHERE ProdutoID = 1" << 8 << "1";
        QTest::newRow("estoque abaixo do mínimo")
            << "UPDATE Produto SET QuantidadeMinima = 6 WHERE ProdutoID = 1" << 8 << "0";
        QTest::newRow("reservado sai do disponível")
            << "INSERT INTO EstoqueReservado (EstoqueReservadoID, ProdutoID, Quantidade, UnidadeOperacionalID) "
               "VALUES (1, 1, 1.5, 7)"
            << 7 << "3.50";
        QTest::newRow("dois compatíveis")
            << "INSERT INTO ProdutoCompatibilidade (ProdutoCompatibilidadeID, ProdutoOriginalID, ProdutoCompativelID, "
               "UnidadeOperacionalID) VALUES (1, 1, 2, 7); INSERT INTO ProdutoCompatibilidade "
               "(ProdutoCompatibilidadeID, ProdutoOriginalID, ProdutoCompativelID, UnidadeOperacionalID) VALUES (2, 1, 3, 7)"
            << 15 << "P2|P3|0|0";
        QTest::newRow("seis compatíveis, quatro escritos")
            << "INSERT INTO ProdutoCompatibilidade (ProdutoCompatibilidadeID, ProdutoOriginalID, ProdutoCompativelID, "
               "UnidadeOperacionalID) SELECT ProdutoID, 1, ProdutoID, 7 FROM Produto WHERE ProdutoID > 1"
            << 15 << "P2|P3|P4|P5";
        QTest::newRow("sem oferta") << "" << 9 << "||";
    }

    void casosDoArquivoDoItem()
    {
        QFETCH(QString, preparo);
        QFETCH(int, linha);
        QFETCH(QString, esperado);
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        QVERIFY(prepararCadastrosItens() && criarFornecedor(900, "Aço"));
        // Seven items, so that up to six can be compatible with item 1.
        for (int i = 1; i <= 7; ++i)
            QVERIFY(criarItem(i, QStringLiteral("P%1").arg(i), QStringLiteral("Item %1").arg(i), 1, 0, 0, 10));
        QVERIFY(criarMovimento(1, 1, 5, 1, QDate(2008, 10, 1), 1, false, 7, 1, 0));
        QVERIFY(gravarWeb(web(1)));
        // A row may hold several statements separated by ';'; an empty row runs none.
        for (const QString& comando : preparo.split(u';', Qt::SkipEmptyParts))
            QVERIFY(executar(comando.trimmed()));
        const Lido<QByteArray> arquivo = arquivoItem(test.db(), 1, 7);
        QVERIFY(arquivo);
        const QStringList linhas = linhasDe(*arquivo);
        // The item file has 25 lines whatever the case.
        QCOMPARE(linhas.size(), 25);
        // Number of lines to take: "P2|P3|0|0" has three '|', so four lines, 15 to 18.
        const int quantas = int(esperado.count(u'|')) + 1;
        const QString obtido = linha == 4 ? linhas.at(3) : linhas.mid(linha - 1, quantas).join(u'|');
        QCOMPARE(obtido, esperado);
    }

    // The last purchase price is the unit value of the item's most recent
    // incoming line of any kind; on one day, the one written last.
    void ultimoPrecoDeCompra_data()
    {
        // Each entry: kind (5 Entrada, 6 Outra Entrada, 1 a sale), day of October 2008, unit value.
        QTest::addColumn<QList<QList<double>>>("movimentos");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("só uma Outra Entrada") << QList<QList<double>>{{6, 3, 12.34}} << "1234.50|12.34";
        QTest::newRow("a Outra Entrada mais recente que a Entrada")
            << QList<QList<double>>{{5, 3, 20}, {6, 9, 18.5}} << "1234.50|18.50";
        QTest::newRow("a Entrada mais recente")
            << QList<QList<double>>{{6, 3, 20}, {5, 9, 18.5}} << "1234.50|18.50";
        QTest::newRow("no mesmo dia, a última escrita, não a mais cara")
            << QList<QList<double>>{{5, 9, 30}, {5, 9, 25}} << "1234.50|25.00";
        QTest::newRow("uma venda não é compra") << QList<QList<double>>{{5, 3, 10}, {1, 9, 99}} << "1234.50|10.00";
    }
    void ultimoPrecoDeCompra()
    {
        QFETCH(QList<QList<double>>, movimentos);
        QFETCH(QString, esperado);
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        QVERIFY(prepararCadastrosItens() && criarFornecedor(900, "Aço"));
        QVERIFY(criarItem(1, QStringLiteral("P1"), QStringLiteral("Item 1"), 1, 0, 0, 10));
        QVERIFY(executar("UPDATE Produto SET ValorReais = 1234.5 WHERE ProdutoID = 1"));
        QVERIFY(gravarWeb(web(1)));
        // Movements get rising ids from 10, so on one day the row written last is also the one
        // with the higher id.
        qint64 id = 10;
        for (const QList<double>& m : movimentos) {
            // The kind is the first number of the row; the day and unit value follow.
            const int tipo = int(m.at(0));
            QVERIFY(criarMovimento(id++, 1, 1, tipo == 1 ? 2 : 1, QDate(2008, 10, int(m.at(1))), 1, false, 7, tipo,
                                   m.at(2)));
        }
        const Lido<QByteArray> arquivo = arquivoItem(test.db(), 1, 7);
        QVERIFY(arquivo);
        QCOMPARE(linhasDe(*arquivo).at(3), esperado);
    }

    // An item of the list priced 0 gets an empty item file, and its stock line.
    void itemSemPreco()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        // The item's last argument, 0, is the price that makes it unpriced here.
        QVERIFY(prepararCadastrosItens() && criarFornecedor(900, "Aço") && criarItem(1, "P1", "Parafuso", 1, 0, 0, 0));
        QVERIFY(gravarWeb(web(1)));
        QTemporaryDir pasta;
        OpcoesExportacao o;
        o.pasta = pasta.path();
        QVERIFY(exportarLoja(contextoDoDia(), o).ok());
        // The item file exists but is empty, unlike a missing file, which would read as
        // "(ausente)".
        QCOMPARE(lerArquivo(QDir(pasta.path()).filePath("1.txt")), QByteArray());
        // The stock line is still written, with every number at 0.00 and CR LF at the end.
        QCOMPARE(lerArquivo(QDir(pasta.path()).filePath("05-11-2008.txt")),
                 QByteArray("P1|Parafuso|0.00|0.00|0.00|0.00|0.00\r\n"));
    }

    // Two suppliers with three web items each in one sub-group: with the
    // option, one item each, the cheapest; without it, all six by price.
    void maisBaratoDeCadaFornecedor()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        QVERIFY(prepararCadastrosItens() && criarFornecedor(900, "Aço") && criarFornecedor(901, "Ferro"));
        // Items 1 to 3 go to supplier 900 at 30, 10 and 20; items 4 to 6 go to supplier 901 at 25,
        // 35 and 15.
        const double precos[] = {30, 10, 20, 25, 35, 15};
        for (int i = 1; i <= 6; ++i) {
            QVERIFY(criarItem(i, QStringLiteral("P%1").arg(i), QStringLiteral("Item %1").arg(i), 1, 0, 0, precos[i - 1]));
            QVERIFY(gravarWeb(web(i, i <= 3 ? 900 : 901)));
        }
        OpcoesExportacao o;
        o.somenteMaisBaratos = true;
        Lido<QList<qint64>> lista = listaExportacao(test.db(), 7, o);
        QVERIFY(lista);
        // The cheapest of each supplier: item 2 at 10 for 900, item 6 at 15 for 901.
        QCOMPARE(*lista, (QList<qint64>{2, 6}));
        o.somenteMaisBaratos = false;
        lista = listaExportacao(test.db(), 7, o);
        // By supplier, then by price: 2, 3, 1 (10, 20, 30), then 6, 4, 5 (15, 25, 35).
        QCOMPARE(*lista, (QList<qint64>{2, 3, 1, 6, 4, 5}));
        // A sub-group filter that none of the six items matches leaves the list empty.
        o.subgrupos = {2};
        lista = listaExportacao(test.db(), 7, o);
        QVERIFY(lista->isEmpty());
    }

    // Nothing to write: told, and no file; a second run the same day
    // overwrites the day's stock file.
    void semTipoESemItensERepeticao()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        QVERIFY(prepararCadastrosItens() && criarFornecedor(900, "Aço") && criarItem(1, "P1", "Parafuso", 1, 0, 0, 10));
        QTemporaryDir pasta;
        OpcoesExportacao o;
        o.pasta = pasta.path();
        // With neither file kind chosen the export is refused before looking at items.
        o.itens = o.estoque = false;
        QCOMPARE(exportarLoja(contextoDoDia(), o).mensagem, QString::fromUtf8(kTipoArquivo));
        o.itens = o.estoque = true;
        // Both kinds chosen but no item has web data: refused, and the check below shows that no
        // file, hidden ones included, was left behind.
        QCOMPARE(exportarLoja(contextoDoDia(), o).mensagem, QString::fromUtf8(kNenhumItemExportado));
        QVERIFY(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
        QVERIFY(gravarWeb(web(1)));
        // Only the stock file from now on, so the folder must end with that single file.
        o.itens = false;
        QVERIFY(exportarLoja(contextoDoDia(), o).ok());
        // The description changes between two runs on the same day; the file must show the new
        // one, so the second run replaced it.
        QVERIFY(executar("UPDATE Produto SET Descricao = 'Parafuso sextavado' WHERE ProdutoID = 1"));
        QVERIFY(exportarLoja(contextoDoDia(), o).ok());
        QCOMPARE(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"05-11-2008.txt"});
        QVERIFY(lerArquivo(QDir(pasta.path()).filePath("05-11-2008.txt")).startsWith("P1|Parafuso sextavado|"));
    }
};

// No widget is created, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestExportacaoLoja)
#include "tst_exportacaoloja.moc"
