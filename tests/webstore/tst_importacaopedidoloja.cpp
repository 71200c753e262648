// Order files imported as sales on each engine: a natural-person and a
// company order create their localities and client once and record the
// sale through the transaction engine to the cent; a repeated order, a
// buyer that is not a client, an order with errors and two workstations
// importing one order at once leave nothing written but the error file.
#include "../transactions/VendasFixture.h"
#include "PedidosFixture.h"
#include "support/ContextoTeste.h"
#include "support/SchemaFixture.h"

#include "common/sql/NullValues.h"
#include "platform/db/Database.h"
#include "webstore/pedidos/ImportacaoPedido.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QThread>
#include <QtTest>

#include <memory>

using namespace tarvelune;
using namespace tarvelune::loja;
using namespace tarvelune::test;

namespace {

// Runs a one-value query with positional '?' values and reads the result through gfNuloInteiro.
// Callers use it both for COUNT(*) and to fetch a single ID column, so each such query must give
// one row.
qint64 contar(Database& db, const QString& texto, const QVariantList& valores = {})
{
    return gfNuloInteiro(db.scalar(SqlStatement(texto, valores)));
}

// Every test imports with these same options, so any difference in outcome comes only from the
// order file and from what the test writes to the database first.
OpcoesImportacao opcoes()
{
    OpcoesImportacao o;
    o.natureza = 1;
    o.vendedor = 2;
    o.centroCusto = 1;
    o.tipoLancamento = 1;
    return o;
}

// Writes the lines as an order file in the test's folder through arquivoPedido. If the file cannot
// be opened it returns an empty path, which then reaches importarPedido as a file that does not
// exist.
QString gravarArquivo(const TestDatabase& test, const QString& nome, const QStringList& linhas)
{
    const QString caminho = QDir(test.folder()).filePath(nome);
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(arquivoPedido(linhas));
    return caminho;
}

// A missing file reads as the marker "(ausente)". A QCOMPARE against the expected error bytes then
// fails and shows that marker, instead of comparing against an empty array.
QByteArray lerArquivo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(ausente)");
}

// What the tables hold, to see that a refused import wrote nothing.
QList<qint64> contagens(Database& db)
{
    // Counts are gathered in the fixed table order below, so two lists are equal only if every
    // table kept its row count. An UPDATE of an existing row would not show here; only inserts and
    // deletes do.
    QList<qint64> c;
    for (const char* tabela : {"Estado", "Cidade", "Bairro", "Pessoa", "Pessoa_ClassePessoa", "PessoaCliente",
                               "PessoaEndereco", "Transacao", "TransacaoProduto", "Lancamento"})
        c << contar(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela)));
    return c;
}

} // namespace

// Each slot opens its schema database with the macro and seeds the sales data with prepararVendas
// before anything is imported. Every assertion below rests on that seeded data.
class TestImportacaoPedido : public QObject {
    Q_OBJECT

private slots:
    // A natural person's order: the client with its four addresses, São
    // Paulo/Jardim Paulista created in the seeded SP, the sale with its two
    // lines, the freight and the products' total to the cent.
    void importaPessoaFisica()
    {
        // The macro provides the 'test' object. Its db() and folder() are the connection and the
        // directory that the rest of the slot uses.
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        QVERIFY(prepararVendas());
        Database& db = test.db();
        // The states are counted before the import to show it reuses the seeded SP rather than
        // adding a state.
        const qint64 estados = contar(db, "SELECT COUNT(*) FROM Estado");
        const QString arquivo = gravarArquivo(test, QStringLiteral("pedido10045.txt"), pedidoPessoaFisica());
        const ImportacaoFeita feita = importarPedido(contextoDeTeste(&db), arquivo, opcoes());
        QVERIFY2(feita.resultado.ok(), qPrintable(feita.resultado.mensagem + u' ' + feita.resultado.detalhe));
        // A successful import leaves no error file beside the order; caminhoErros gives the path
        // where one would be.
        QVERIFY(!QFile::exists(caminhoErros(arquivo)));

        QCOMPARE(contar(db, "SELECT COUNT(*) FROM Estado"), estados);
        // The new client is found by the CPF from the order file. Its type, code, class and
        // address count are then checked against that order.
        const qint64 cliente = contar(db, "SELECT PessoaID FROM Pessoa WHERE CpfCnpj = '11144477735'");
        QVERIFY(cliente > 0);
        QCOMPARE(contar(db, "SELECT TipoPessoaID FROM Pessoa WHERE PessoaID = ?", {cliente}), 1);
        QCOMPARE(gfNuloTexto(db.scalar(SqlStatement("SELECT Codigo FROM Pessoa WHERE PessoaID = ?", {cliente}))),
                 QStringLiteral("775"));
        QCOMPARE(contar(db, "SELECT COUNT(*) FROM Pessoa_ClassePessoa WHERE PessoaID = ? AND ClassePessoaID = 1",
                        {cliente}),
                 1);
        QCOMPARE(contar(db, "SELECT COUNT(*) FROM PessoaCliente WHERE PessoaID = ?", {cliente}), 1);
        QCOMPARE(contar(db, "SELECT COUNT(*) FROM PessoaEndereco WHERE PessoaID = ?", {cliente}), 4);
        // The district is looked up through its city and state, so it is found only if it was
        // linked to São Paulo under SP and not to some other city.
        const qint64 bairro = contar(db, "SELECT b.BairroID FROM Bairro b, Cidade c, Estado e WHERE b.CidadeID = "
                                         "c.CidadeID AND c.EstadoID = e.EstadoID AND b.Descricao = 'Jardim Paulista' "
                                         "AND c.Descricao = 'São Paulo' AND e.UF = 'SP'");
        QVERIFY(bairro > 0);

        // importarPedido returns the TransacaoID it created, and the order's number is stored in
        // NumeroPedido, so both must point to the same row.
        QCOMPARE(feita.transacao, contar(db, "SELECT TransacaoID FROM Transacao WHERE NumeroPedido = '10045'"));
        // The columns are read back by position, so t.value(0) to t.value(10) follow this SELECT
        // list. Reordering it means renumbering the checks below.
        Rows t = db.query(SqlStatement("SELECT PessoaID, BairroID, Cep, Data, SensoID, TipoTransacaoID, ValorFrete, "
                                       "ValorTotalProdutos, CondicaoPagamentoID, VendedorID, NaturezaID FROM Transacao "
                                       "WHERE TransacaoID = ?",
                                       {feita.transacao}));
        QVERIFY(t.next());
        QCOMPARE(gfNuloInteiro(t.value(0)), cliente);
        QCOMPARE(gfNuloInteiro(t.value(1)), bairro);
        QCOMPARE(gfNuloTexto(t.value(2)), QStringLiteral("01415001"));
        QCOMPARE(gfNuloData(t.value(3)), QDate(2008, 11, 5));
        QCOMPARE(gfNuloInteiro(t.value(4)), 2);
        QCOMPARE(gfNuloInteiro(t.value(5)), 1);
        // Money is compared through formatar, with a comma for decimals and a dot for thousands.
        // "1.234,50" is the products' total to the cent.
        QCOMPARE(Dinheiro::deVariant(t.value(6)).formatar(), QStringLiteral("12,50"));
        QCOMPARE(Dinheiro::deVariant(t.value(7)).formatar(), QStringLiteral("1.234,50"));
        QVERIFY(gfNuloInteiro(t.value(8)) <= 1);
        QCOMPARE(gfNuloInteiro(t.value(9)), 2);
        QCOMPARE(gfNuloInteiro(t.value(10)), 1);
        QCOMPARE(contar(db, "SELECT COUNT(*) FROM TransacaoProduto WHERE TransacaoID = ?", {feita.transacao}), 2);
        // Recording the sale writes no Lancamento rows for it.
        QCOMPARE(contar(db, "SELECT COUNT(*) FROM Lancamento WHERE TransacaoID = ?", {feita.transacao}), 0);
    }

    // A company's order: three addresses, no residential one; a second order
    // of another client in the same city finds it (and its district).
    void importaPessoaJuridicaELocalidadesUmaVez()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        QVERIFY(prepararVendas());
        Database& db = test.db();
        // One context serves both imports, so the second order sees the localities the first one
        // created.
        const ContextoOperacao contexto = contextoDeTeste(&db);
        const QString pj = gravarArquivo(test, QStringLiteral("pedido20077.txt"), pedidoPessoaJuridica());
        QVERIFY(importarPedido(contexto, pj, opcoes()).resultado.ok());
        const qint64 cliente = contar(db, "SELECT PessoaID FROM Pessoa WHERE CpfCnpj = '11222333000181'");
        QCOMPARE(contar(db, "SELECT COUNT(*) FROM PessoaEndereco WHERE PessoaID = ?", {cliente}), 3);
        // No address of type 1 is written for the company, which is the residential address the
        // test comment says a company lacks.
        QCOMPARE(contar(db, "SELECT COUNT(*) FROM PessoaEndereco WHERE PessoaID = ? AND TipoEnderecoID = 1", {cliente}), 0);
        QCOMPARE(gfNuloTexto(db.scalar(SqlStatement("SELECT IeRg FROM Pessoa WHERE PessoaID = ?", {cliente}))),
                 QStringLiteral("244.555.666.111"));

        // Another company in Campinas/Cambuí.
        QStringList outro = pedidoPessoaJuridica();
        outro[0] = QStringLiteral("Pedido: 20078");
        outro[5] = QStringLiteral("Código do Cliente: 9002");
        outro[10] = QStringLiteral("CNPJ: 11444777000161");
        const QString segundo = gravarArquivo(test, QStringLiteral("pedido20078.txt"), outro);
        const ImportacaoFeita feita = importarPedido(contexto, segundo, opcoes());
        QVERIFY2(feita.resultado.ok(), qPrintable(feita.resultado.mensagem + u' ' + feita.resultado.detalhe));
        // Campinas and Cambuí are each counted once after two imports, so the second order found
        // them rather than creating twins.
        QCOMPARE(contar(db, "SELECT COUNT(*) FROM Cidade WHERE Descricao = 'Campinas'"), 1);
        QCOMPARE(contar(db, "SELECT COUNT(*) FROM Bairro WHERE Descricao = 'Cambuí'"), 1);
        QCOMPARE(contar(db, "SELECT COUNT(*) FROM Estado WHERE UF = 'SP'"), 1);
    }

    // The buyer already registered as a client: used as it is, nothing of it
    // written again.
    void clienteExistente()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        QVERIFY(prepararVendas());
        Database& db = test.db();
        // Person 50 is given the order's CPF as a natural person and client class 1, so the
        // importer finds an existing client instead of registering one.
        QVERIFY(executar("UPDATE Pessoa SET CpfCnpj = '11144477735', TipoPessoaID = 1 WHERE PessoaID = 50"));
        QVERIFY(executar("INSERT INTO Pessoa_ClassePessoa (PessoaID, ClassePessoaID) VALUES (50, 1)"));
        const qint64 pessoas = contar(db, "SELECT COUNT(*) FROM Pessoa");
        const QString arquivo = gravarArquivo(test, QStringLiteral("p.txt"), pedidoPessoaFisica());
        const ImportacaoFeita feita = importarPedido(contextoDeTeste(&db), arquivo, opcoes());
        QVERIFY2(feita.resultado.ok(), qPrintable(feita.resultado.mensagem + u' ' + feita.resultado.detalhe));
        QVERIFY(feita.transacao > 0);
        // The person count is unchanged and no address is added for person 50, so the existing
        // record was used as it stood.
        QCOMPARE(contar(db, "SELECT COUNT(*) FROM Pessoa"), pessoas);
        QCOMPARE(contar(db, "SELECT COUNT(*) FROM PessoaEndereco WHERE PessoaID = 50"), 0);
        QCOMPARE(contar(db, "SELECT PessoaID FROM Transacao WHERE TransacaoID = ?", {feita.transacao}), 50);
    }

    // The order is recorded as it came: the checks made of typed lines (an
    // item at two prices on two lines, the note's line limit, the client's
    // blocked credit limit) do not stop it; a line of quantity 0 is read and
    // not recorded.
    void registraOPedidoComoVeio_data()
    {
        // preparo holds SQL statements separated by ';', itensAMais holds lines appended to the
        // natural person's order, linhas is the expected TransacaoProduto count and produtos the
        // expected formatted total.
        QTest::addColumn<QString>("preparo");
        QTest::addColumn<QStringList>("itensAMais");
        QTest::addColumn<int>("linhas");
        QTest::addColumn<QString>("produtos");
        // Adding P1 at 1,100.00 on its own line gives three product rows: 1.234,50 + 1.100,00 =
        // 2.334,50. The two lines for the same item are not merged.
        QTest::newRow("o mesmo item a dois preços") << "" << QStringList{"Código: P1 | Parafuso | 1,100.00 | 1"} << 3
                                                    << "2.334,50";
        // The note model allows one item while the order has two lines. The sale is still recorded
        // with both lines.
        QTest::newRow("mais linhas que o modelo da nota")
            << "INSERT INTO ModeloNotaUnidadeOperacional (ModeloNotaUnidadeOperacionalID, UnidadeOperacionalID, "
               "TipoNotaID, ModeloNFID, NumeroMaximoItens) VALUES (1, 7, 1, 1, 1)"
            << QStringList{} << 2 << "1.234,50";
        // The client has a blocked credit limit of 10 and an open entry of 999.5. The order is
        // recorded anyway.
        QTest::newRow("acima do limite de crédito bloqueado")
            << "UPDATE Pessoa SET CpfCnpj = '11144477735', TipoPessoaID = 1, LimiteCredito = 10, "
               "BloquearLimiteCredito = 1 WHERE PessoaID = 50; "
               "INSERT INTO Pessoa_ClassePessoa (PessoaID, ClassePessoaID) VALUES (50, 1); "
               "INSERT INTO Lancamento (LancamentoID, SituacaoID, SensoLancamentoID, PessoaID, ValorOriginal, "
               "ValorOriginalSaldo, UnidadeOperacionalID) VALUES (900, 5, 1, 50, 999.5, 999.5, 7)"
            << QStringList{} << 2 << "1.234,50";
        // A line of quantity 0 is read without error but adds no row and nothing to the total, so
        // the counts stay at 2 and 1.234,50.
        QTest::newRow("quantidade 0") << "" << QStringList{"Código: P1 | Parafuso | 5.00 | 0"} << 2 << "1.234,50";
    }
    void registraOPedidoComoVeio()
    {
        QFETCH(QString, preparo);
        QFETCH(QStringList, itensAMais);
        QFETCH(int, linhas);
        QFETCH(QString, produtos);
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        QVERIFY(prepararVendas());
        Database& db = test.db();
        // Splitting on ';' means no statement here may hold a semicolon inside a literal.
        // SkipEmptyParts makes an empty preparo run nothing.
        for (const QString& comando : preparo.split(u';', Qt::SkipEmptyParts))
            QVERIFY2(executar(comando.trimmed()), qPrintable(comando));
        const QString arquivo =
            gravarArquivo(test, QStringLiteral("p.txt"), pedidoPessoaFisica() + itensAMais);
        const ImportacaoFeita feita = importarPedido(contextoDeTeste(&db), arquivo, opcoes());
        QVERIFY2(feita.resultado.ok(), qPrintable(feita.resultado.mensagem + u' ' + feita.resultado.detalhe));
        QVERIFY(!QFile::exists(caminhoErros(arquivo)));
        QCOMPARE(contar(db, "SELECT COUNT(*) FROM TransacaoProduto WHERE TransacaoID = ?", {feita.transacao}), linhas);
        QCOMPARE(Dinheiro::deVariant(db.scalar(SqlStatement(
                                         "SELECT ValorTotalProdutos FROM Transacao WHERE TransacaoID = ?",
                                         {feita.transacao})))
                     .formatar(),
                 produtos);
    }

    // Imports that are refused: the error file says why, and every table is
    // as it was (localities included: the order is written whole or not at all).
    void recusados_data()
    {
        QTest::addColumn<QString>("preparo");
        // In "n=texto", n is the 1-based number of the line in the natural person's order that
        // texto replaces.
        QTest::addColumn<QStringList>("linhasTrocadas"); // "n=texto"
        QTest::addColumn<QByteArray>("erros");
        // Person 50 carries the order's CPF but has class 4, not the client class 1, so the order
        // is refused instead of attaching to that person.
        QTest::newRow("fornecedor com o C.P.F.")
            << "UPDATE Pessoa SET CpfCnpj = '11144477735' WHERE PessoaID = 50; "
               "INSERT INTO Pessoa_ClassePessoa (PessoaID, ClassePessoaID) VALUES (50, 4)"
            << QStringList{} << QByteArray("C.P.F. do Cliente n\xE3o est\xE1 cadastrado como cliente - 11144477735\r\n");
        // These lines turn the order into a company order whose CNPJ is the one just given to
        // person 7, the operational unit named in the expected message.
        QTest::newRow("unidade operacional com o C.N.P.J.")
            << "UPDATE Pessoa SET CpfCnpj = '11222333000181' WHERE PessoaID = 7"
            << QStringList{"1=Pedido: 1", "10=Tipo de Cliente: 2", "11=CNPJ: 11222333000181", "12=Inscrição Estadual: 1",
                           "13=Razão Social: Empresa"}
            << QByteArray("C.N.P.J. do Cliente pertence a uma Unidade Operacional - 11222333000181\r\n");
        // The order's client code is 775, as importaPessoaFisica shows. Giving it to person 50
        // first makes the new client's code collide.
        QTest::newRow("código do cliente de outro cadastro")
            << "UPDATE Pessoa SET Codigo = '775' WHERE PessoaID = 50" << QStringList{}
            << QByteArray("C\xF3" "digo j\xE1 existe no banco de dados central.\r\n");
        QTest::newRow("dois erros do arquivo")
            << "" << QStringList{"31=Código: P9 | X | 1.00 | 1", "20=Email:"}
            << QByteArray("Email do Cliente inv\xE1lido - \r\nC\xF3" "digo do Produto inv\xE1lido - P9\r\n");
        // P3 exists, but its unit is person -2, not the unit the test context uses. The reader
        // reports it as an invalid product code.
        QTest::newRow("item de outra unidade")
            << "INSERT INTO Pessoa (PessoaID, Nome, UnidadeOperacionalID) VALUES (-2, 'Filial', 7); "
               "INSERT INTO Produto (ProdutoID, Codigo, Descricao, UnidadeOperacionalID, CentroCustoID, ValorReais) "
               "VALUES (3, 'P3', 'Arruela', -2, 1, 1)"
            << QStringList{"32=Código: P3 | Arruela | 1.00 | 1"}
            << QByteArray("C\xF3" "digo do Produto inv\xE1lido - P3\r\n");
    }

    void recusados()
    {
        QFETCH(QString, preparo);
        QFETCH(QStringList, linhasTrocadas);
        QFETCH(QByteArray, erros);
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        QVERIFY(prepararVendas());
        for (const QString& comando : preparo.split(u';', Qt::SkipEmptyParts))
            QVERIFY(executar(comando.trimmed()));
        QStringList linhas = pedidoPessoaFisica();
        for (const QString& troca : linhasTrocadas) {
            // The text before '=' is the 1-based line number, so 1 is subtracted to index the
            // list.
            const qsizetype igual = troca.indexOf(u'=');
            linhas[troca.left(igual).toInt() - 1] = troca.mid(igual + 1);
        }
        // Counts are taken before the file is written and imported, so any row the refused import
        // left behind would show as a difference.
        const QList<qint64> antes = contagens(test.db());
        const QString arquivo = gravarArquivo(test, QStringLiteral("pedido.txt"), linhas);
        const ImportacaoFeita feita = importarPedido(contextoDeTeste(&test.db()), arquivo, opcoes());
        QVERIFY(!feita.resultado.ok());
        // The error file is "Erros_" plus the order file's name, in the same folder.
        QCOMPARE(feita.arquivoErros, QDir(test.folder()).filePath(QStringLiteral("Erros_pedido.txt")));
        // The user message embeds the error file's path with native separators and ends with a
        // period.
        QCOMPARE(feita.resultado.mensagem, QStringLiteral("Atenção: Consulte o arquivo de erros: ")
                                               + QDir::toNativeSeparators(feita.arquivoErros) + u'.');
        // The error file's bytes are compared exactly, line ends included.
        QCOMPARE(lerArquivo(feita.arquivoErros), erros);
        QCOMPARE(contagens(test.db()), antes);
    }

    // The same order again is told and writes nothing; once it imports, an
    // older error file of it is gone.
    void pedidoRepetido()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        QVERIFY(prepararVendas());
        const ContextoOperacao contexto = contextoDeTeste(&test.db());
        const QString arquivo = gravarArquivo(test, QStringLiteral("pedido.txt"), pedidoPessoaFisica());
        {
            // A stale error file is put beside the order first. After the successful import it
            // must be gone.
            QFile velho(caminhoErros(arquivo));
            QVERIFY(velho.open(QIODevice::WriteOnly));
            velho.write("erro antigo\r\n");
        }
        QVERIFY(importarPedido(contexto, arquivo, opcoes()).resultado.ok());
        QVERIFY(!QFile::exists(caminhoErros(arquivo)));
        const QList<qint64> antes = contagens(test.db());
        // Importing the same file again reports Duplicado, writes its message to the error file
        // and leaves every table count as it was.
        const ImportacaoFeita segunda = importarPedido(contexto, arquivo, opcoes());
        QCOMPARE(segunda.resultado.situacao, Situacao::Duplicado);
        QCOMPARE(lerArquivo(segunda.arquivoErros), QByteArray("Pedido 10045 j\xE1 foi importado.\r\n"));
        QCOMPARE(contagens(test.db()), antes);
    }

    // Two workstations importing one order at once: one sale.
    void duasEstacoesAoMesmoTempo()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        QVERIFY(prepararVendas());
        // The file is read once here, with a lookup that maps P1 to 1, P2 to 2 and any other code
        // to 0. Each thread then records the same parsed order through gravarPedido, skipping the
        // file step.
        const LeituraPedido lido = lerPedido(arquivoPedido(pedidoPessoaFisica()), [](const QString& c) -> Lido<qint64> {
            return c == QStringLiteral("P1") ? 1 : c == QStringLiteral("P2") ? 2 : 0;
        });
        QVERIFY(lido.ok());
        constexpr int kEstacoes = 3;
        QMutex trava;
        QList<Situacao> situacoes;
        QStringList falhas;
        // Each thread opens its own Database from the test's connection parameters and records
        // through that connection.
        std::vector<std::unique_ptr<QThread>> estacoes;
        const ConnectionParameters parametros = test.parameters();
        for (int e = 0; e < kEstacoes; ++e) {
            // The lambda captures by reference; trava guards situacoes and falhas, which every
            // thread appends to.
            estacoes.emplace_back(QThread::create([&] {
                Database db;
                if (!db.open(parametros)) {
                    QMutexLocker l(&trava);
                    falhas << db.openError();
                    return;
                }
                const Resultado r = gravarPedido(contextoDeTeste(&db), lido.pedido, opcoes());
                QMutexLocker l(&trava);
                situacoes << r.situacao;
                // Duplicado is the expected result for the stations that lose the race. Any other
                // result that is not Ok is collected as a failure.
                if (r.situacao != Situacao::Ok && r.situacao != Situacao::Duplicado)
                    falhas << r.mensagem + u' ' + r.detalhe;
            }));
            estacoes.back()->start();
        }
        for (auto& estacao : estacoes)
            QVERIFY(estacao->wait(300000));
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join(u'\n')));
        // With three stations, exactly one Ok and two Duplicado are expected, and then one sale,
        // one client and one São Paulo.
        QCOMPARE(situacoes.count(Situacao::Ok), 1);
        QCOMPARE(situacoes.count(Situacao::Duplicado), kEstacoes - 1);
        QCOMPARE(contar(test.db(), "SELECT COUNT(*) FROM Transacao WHERE NumeroPedido = '10045'"), 1);
        QCOMPARE(contar(test.db(), "SELECT COUNT(*) FROM Pessoa WHERE CpfCnpj = '11144477735'"), 1);
        QCOMPARE(contar(test.db(), "SELECT COUNT(*) FROM Cidade WHERE Descricao = 'São Paulo'"), 1);
    }

    // A state missing from the database is created with its two letters;
    // one the company registered (with its ICMS) is never twinned.
    void estadoAusenteCriado()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        QVERIFY(prepararVendas());
        // SP is removed so the import has to create the state itself.
        QVERIFY(executar("DELETE FROM Estado WHERE UF = 'SP'"));
        const QString arquivo = gravarArquivo(test, QStringLiteral("p.txt"), pedidoPessoaFisica());
        QVERIFY(importarPedido(contextoDeTeste(&test.db()), arquivo, opcoes()).resultado.ok());
        Rows r = test.db().query(SqlStatement("SELECT Nome, PercentualICMS, PaisID FROM Estado WHERE UF = 'SP'"));
        QVERIFY(r.next());
        // The created state's Nome is its two letters and its PaisID is 1; the next() check below
        // shows only one SP row exists.
        QCOMPARE(gfNuloTexto(r.value(0)), QStringLiteral("SP"));
        QCOMPARE(gfNuloInteiro(r.value(2)), 1);
        QVERIFY(!r.next());
    }

    // Without the write permission nothing is read or written.
    void semPermissao()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        QVERIFY(prepararVendas());
        const QString arquivo = gravarArquivo(test, QStringLiteral("p.txt"), pedidoPessoaFisica());
        // The context is built with 7 and read-only permission for the screen. The import stops
        // with SemPermissao before recording anything.
        const ImportacaoFeita feita =
            importarPedido(contextoDeTeste(&test.db(), 7, PermissaoTela::Leitura), arquivo, opcoes());
        QCOMPARE(feita.resultado.situacao, Situacao::SemPermissao);
        QCOMPARE(contar(test.db(), "SELECT COUNT(*) FROM Transacao"), 0);
    }

    // The file itself: a folder, a missing file and one beyond the size the
    // reader takes are refused unread, each told in its error file.
    void arquivosQueNaoSaoPedidos()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        QVERIFY(prepararVendas());
        const ContextoOperacao contexto = contextoDeTeste(&test.db());
        // This file is one byte longer than kTamanhoMaximoPedido, the smallest size that is
        // refused.
        const QString grande = QDir(test.folder()).filePath(QStringLiteral("grande.txt"));
        QFile f(grande);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(kTamanhoMaximoPedido + 1, 'A'));
        f.close();
        const QString pasta = QDir(test.folder()).filePath(QStringLiteral("pasta"));
        QVERIFY(QDir().mkpath(pasta));
        // Each case expects its message prefix followed by the path, encoded by QFile::encodeName,
        // and CRLF.
        const struct {
            QString arquivo;
            QByteArray erro;
        } casos[] = {
            {pasta, "Arquivo de pedido n\xE3o encontrado: "},
            {QDir(test.folder()).filePath(QStringLiteral("nada.txt")), "Arquivo de pedido n\xE3o encontrado: "},
            {grande, "Arquivo de pedido maior que o permitido: "},
        };
        for (const auto& caso : casos) {
            const ImportacaoFeita feita = importarPedido(contexto, caso.arquivo, opcoes());
            QCOMPARE(feita.resultado.situacao, Situacao::Falhou);
            // The error file's path comes from caminhoErros even when the path given is a folder.
            QCOMPARE(feita.arquivoErros, caminhoErros(caso.arquivo));
            QCOMPARE(feita.resultado.mensagem, QStringLiteral("Atenção: Consulte o arquivo de erros: ")
                                                   + QDir::toNativeSeparators(feita.arquivoErros) + u'.');
            QCOMPARE(lerArquivo(feita.arquivoErros), caso.erro + QFile::encodeName(caso.arquivo) + "\r\n");
        }
        // None of the three files led to a sale.
        QCOMPARE(contar(test.db(), "SELECT COUNT(*) FROM Transacao"), 0);
    }
};

QTEST_GUILESS_MAIN(TestImportacaoPedido)
#include "tst_importacaopedidoloja.moc"
