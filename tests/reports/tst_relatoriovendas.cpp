// The sales report: each kind's work rows for this workstation only, the
// filters of the selection, the order and the note filter of the document's
// rows, the period's totals on the printed pages, and the window.
#include "RelatoriosFixture.h"
#include "platform/tst_printsupport.h"
#include "support/ContextoTeste.h"
#include "support/SchemaFixture.h"

#include "common/messages/StatusMessage.h"
#include "common/sql/NullValues.h"
#include "platform/printing/report/RecordingReportViewer.h"
#include "platform/printing/report/ReportDocument.h"
#include "platform/printing/report/ReportLayout.h"
#include "platform/system/Workstation.h"
#include "platform/ui/ScriptedDialogs.h"
#include "registers/pattern/ListaPesquisa.h"
#include "reports/comum/DocumentoRelatorio.h"
#include "reports/comum/ProgressoRelatorio.h"
#include "reports/vendas/DocumentosVendas.h"
#include "reports/vendas/RelatorioVendas.h"
#include "reports/vendas/frmRelVe.h"
#include "common/ui/MaskedFields.h"
#include "reports/comum/CascataLocalidade.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace tarvelune;
using namespace tarvelune::relatorios;
using namespace tarvelune::test;

namespace {

// Tests the sales report end to end over a small seeded database. Each slot opens its own schema
// database, and init first prepares the report session. Fixtures are written through gravar and
// nota, either as the fixed March set from prepararVendasRelatorio or as generated rows.
// gerarRelatorioVendas then turns a FiltroVendas, usually the one from marco, into a Geracao. Its
// fonte is checked as rows, through transacoesDoDocumento or linhasDaFonte, or laid out with
// novoDocumento into PDF lines, pages or the window's recorded preview.
const QStringList kColunasVenda{"TransacaoID", "Data",       "NumeroPedido", "NumeroNota", "NomePessoa",
                                "CpfCnpj",     "IeRg",       "CondicaoPagamento", "ValorSemIPI", "ValorDoIPI",
                                "ValorDoICMS", "ValorTotalDaNota", "ValorDoICMSSubst", "DescontoVenda"};
// Also the exact column list of the services source, which linhasDeServicos checks with columns()
// as well as reading its values.
const QStringList kColunasServico{"TransacaoID", "Data",       "NumeroNota", "NomePessoa", "CondicaoPagamento",
                                  "ValorTotalServico", "ValorDoISS", "ValorDoINSS", "ValorDoPis", "ValorDoIRRF",
                                  "ValorTotalDaNota"};

// One outgoing transaction as the fixture stores it.
struct Venda {
    // Written as TransacaoID, which is also the value the reports put in their first column.
    qint64 id = 0;
    // TipoTransacaoID: 1 for sales, 2 for services, 3 for sale and service, 4 for other exits,
    // matching the TipoRelatorioVendas values the tests cast from int.
    int tipo = 1;
    QVariant data; // a date, or a date and time
    // Defaults to 30, the client Alfa, so a row is Alfa's unless changed.
    qint64 cliente = 30;
    // Zero is the default here; gravar passes it through idOuNulo rather than storing it directly,
    // as it does for bairro.
    qint64 vendedor = 0;
    qint64 bairro = 0;
    qint64 centroCusto = 1;
    double produtos = 0, ipi = 0, icms = 0, st = 0, frete = 0;
    double servicos = 0, iss = 0, inss = 0, pis = 0, irrf = 0;
    double total = 0;
    QString manual;
    QString terceiro;
    QString pedido;
    // Unit 7 is the one the report selects, so sale 105, moved to 8, must never appear.
    qint64 unidade = 7;
    // Stored as SensoID; 2 is the direction the sales report selects, and 109 with 1 stays out of
    // every result.
    int senso = 2;
};

// Inserts one Transacao row with situation 1, payment condition 10, and insurance and other
// expenses fixed at 0. The third-party flag is 1 only when terceiro is non-empty, so a third
// party's number also marks the row as such. Returns false on the first failing insert, so callers
// can chain it with &&.
bool gravar(const Venda& v)
{
    return executar("INSERT INTO Transacao (TransacaoID, TipoTransacaoID, SituacaoID, SensoID, Data, "
                    "CondicaoPagamentoID, PessoaID, VendedorID, BairroID, CentroCustoID, UnidadeOperacionalID, "
                    "ValorTotalProdutos, ValorTotalIPI, ValorTotalICMS, TotalICMSSubst, ValorFrete, ValorSeguro, "
                    "ValorOutrasDespesas, ValorTotalServicos, ValorTotalISSRetido, ValorTotalINSSRetido, "
                    "ValorTotalPISRetido, ValorTotalIRRFRetido, ValorTotalTransacao, NotaFiscalTerceiro, "
                    "NumeroNotaFiscalTerceiro, NumeroNotaManual, NumeroPedido) "
                    "VALUES (?, ?, 1, ?, ?, 10, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    {v.id, v.tipo, v.senso, v.data, v.cliente, idOuNulo(v.vendedor), idOuNulo(v.bairro), v.centroCusto,
                     v.unidade, v.produtos, v.ipi, v.icms, v.st, v.frete, v.servicos, v.iss, v.inss, v.pis, v.irrf,
                     v.total, v.terceiro.isEmpty() ? 0 : 1, textoOuNulo(v.terceiro), textoOuNulo(v.manual),
                     textoOuNulo(v.pedido)});
}

// Adds a NotaFiscal row for a transaction, always in unit 7 and dated 20/03/2024; the date does
// not matter to the March selection, which goes by the transaction's date.
bool nota(qint64 id, qint64 transacao, const QString& numero)
{
    return executar("INSERT INTO NotaFiscal (NotaFiscalID, TransacaoID, NumeroNota, DataEmissao, UnidadeOperacionalID) "
                    "VALUES (?, ?, ?, ?, 7)",
                    {id, transacao, numero, QDate(2024, 3, 20)});
}

// Clients 30 (Alfa, legal), 32 (Carla, physical) and 33 (Delta, without
// CPF/CNPJ); salesman 40. Sales (kind 1) in March 2024:
//  101 01/03 Alfa, Vera, Cambuí (Campinas SP): 1.000,00 + IPI 100,00, hand
//      note 777, order P-1
//  102 05/03 Carla, Icaraí (Niterói RJ): list 200,35 sold for 180,35, ST
//      10,00, freight 5,00 (discount 20,00), notes 00045 and then 00046
//  103 15/03 18:30 Alfa, Vera, Gonzaga (Santos SP): a third party's note T-9
//  110 12/03 Delta, cost centre 2, no note
// and out of the report: 104 (28/02), 105 (another unit), 109 (incoming).
// Service 107 (kind 2, note 00050), sale and service 108 (kind 3, note 00051),
// other exit 106 (kind 4).
bool prepararVendasRelatorio()
{
    // Builds a sale with only its id and date set; every other field keeps the struct's defaults:
    // kind 1, client 30, unit 7, direction 2, cost centre 1.
    const auto venda = [](qint64 id, QVariant data) {
        Venda v;
        v.id = id;
        v.data = std::move(data);
        return v;
    };
    // Its total, 1.100,00, is products plus IPI. With no ST or freight, the discount derived from
    // it is 0,00.
    Venda v101 = venda(101, QDate(2024, 3, 1));
    v101.vendedor = 40;
    v101.bairro = 2;
    v101.produtos = 1000;
    v101.ipi = 100;
    v101.icms = 180;
    v101.total = 1100;
    v101.manual = "777";
    v101.pedido = "P-1";
    // The expected discount, 20,00, is 200,35 products + 10,00 ST + 5,00 freight − 195,35 total.
    Venda v102 = venda(102, QDate(2024, 3, 5));
    v102.cliente = 32;
    v102.bairro = 4;
    v102.produtos = 200.35;
    v102.icms = 36.06;
    v102.st = 10;
    v102.frete = 5;
    v102.total = 195.35;
    // A date and time rather than a bare date, so the final day of the period has to include the
    // evening hours for 103 to be selected.
    Venda v103 = venda(103, QDateTime(QDate(2024, 3, 15), QTime(18, 30)));
    v103.vendedor = 40;
    v103.bairro = 3;
    v103.produtos = 0.1;
    v103.icms = 0.02;
    v103.total = 0.1;
    v103.terceiro = "T-9";
    Venda v110 = venda(110, QDate(2024, 3, 12));
    v110.cliente = 33;
    v110.centroCusto = 2;
    v110.produtos = 50;
    v110.icms = 9;
    v110.total = 50;
    // The day before the period, which is the only reason it is excluded.
    Venda v104 = venda(104, QDate(2024, 2, 28));
    v104.total = v104.produtos = 70;
    Venda v105 = venda(105, QDate(2024, 3, 2));
    v105.unidade = 8;
    Venda v109 = venda(109, QDate(2024, 3, 2));
    v109.senso = 1;
    Venda v106 = venda(106, QDate(2024, 3, 10));
    v106.tipo = 4;
    v106.total = v106.produtos = 12.5;
    Venda v107 = venda(107, QDate(2024, 3, 3));
    v107.tipo = 2;
    v107.cliente = 33;
    v107.bairro = 1;
    v107.servicos = 500;
    v107.iss = 25;
    v107.pis = 23.25;
    v107.irrf = 7.5;
    v107.total = 500;
    Venda v108 = venda(108, QDate(2024, 3, 8));
    v108.tipo = 3;
    v108.vendedor = 40;
    v108.bairro = 2;
    v108.produtos = 300;
    v108.ipi = 30;
    v108.icms = 54;
    v108.servicos = 200;
    v108.iss = 10;
    v108.pis = 9.3;
    v108.irrf = 3;
    v108.total = 530;
    // Places and people are prepared before the transactions that name them; the && chain stops at
    // the first failing insert and reports false.
    return prepararLocalidades() && prepararPessoas()
        && executar("INSERT INTO CondicaoPagamento (CondicaoPagamentoID, Descricao, Entrada, QuantidadeParcelas, "
                    "Periodo, DiasPrimeiraParcela, Juros, TipoLancamentoID, UnidadeOperacionalID) "
                    "VALUES (10, '30/60/90', 0, 3, 30, 30, 0, 1, 7)")
        && gravar(v101) && gravar(v102) && gravar(v103) && gravar(v110) && gravar(v104) && gravar(v105)
        && gravar(v109) && gravar(v106) && gravar(v107) && gravar(v108) && nota(1, 102, "00045")
        && nota(2, 102, "00046") && nota(3, 107, "00050") && nota(4, 108, "00051") && nota(5, 101, "00099");
}

// 1 to 15 March 2024, which with the fixture keeps 101, 102, 103 and 110 of kind 1. 104 falls
// before the period and 105, 109 are excluded by unit and direction.
FiltroVendas marco(TipoRelatorioVendas tipo = TipoRelatorioVendas::Vendas)
{
    FiltroVendas f;
    f.tipo = tipo;
    f.inicial = QDate(2024, 3, 1);
    f.final = QDate(2024, 3, 15);
    return f;
}

// The widest value range, in the same text form the window shows by default, passed as the range's
// printed bounds.
const TextosFaixa kFaixa{QStringLiteral("0,00"), QStringLiteral("1.000.000.000.000.000,00")};

// Reads every row of the source in its order and collects the transaction ids, so an equal list
// checks both which rows were selected and their order.
QList<qint64> transacoesDoDocumento(ReportSource& fonte)
{
    const ReportData dados = ReportData::read(fonte);
    QList<qint64> ids;
    for (int i = 0; i < dados.rowCount(); ++i)
        ids << gfNuloInteiro(dados.value(i, QStringLiteral("TransacaoID")));
    return ids;
}

// The lines of the document's pages, as a PDF reader reads them.
QStringList linhasDoPdf(ReportDocument& documento, const QString& nome)
{
    // The folder and the PDF inside it are removed when pasta goes out of scope, so everything
    // needed is read before returning.
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(nome + QStringLiteral(".pdf"));
    // An empty list makes every later contains check fail, instead of testing a stale file.
    if (!documento.writePdf(caminho))
        return {};
    guardarDocumento(documento, caminho, nome);
    // Joins the pages' text and splits it into lines, so a table row of the document is matched as
    // one space-separated string.
    return pageLines(pdfPages(caminho).join(QLatin1Char('\n')));
}

} // namespace

class TestRelatorioVendas : public QObject {
    Q_OBJECT

private slots:
    // Runs before every slot, including each data row, so a test never sees the session left by
    // another.
    void init() { prepararSessaoRelatorios(); }

    // Each transaction of the kind, unit, period and filters once, whatever
    // the time of day on the final date; nothing is written.
    void selecao_data()
    {
        // The int kind is cast to TipoRelatorioVendas in selecao; zero ids mean no client,
        // salesman or cost-centre filter.
        QTest::addColumn<int>("tipo");
        QTest::addColumn<qint64>("cliente");
        QTest::addColumn<qint64>("vendedor");
        QTest::addColumn<QString>("valores");
        QTest::addColumn<qint64>("centroCusto");
        // Three ids, with zero for an unset level; the fixture's places come from
        // prepararLocalidades.
        QTest::addColumn<QList<qint64>>("localidade"); // state, city, district
        QTest::addColumn<QDate>("inicial");
        QTest::addColumn<QList<qint64>>("esperadas");
        const QList<qint64> semLocal{0, 0, 0};
        const QDate primeiro(2024, 3, 1);
        QTest::newRow("vendas do período") << 1 << qint64(0) << qint64(0) << "0|0" << qint64(0) << semLocal << primeiro
                                           << QList<qint64>{101, 102, 103, 110};
        QTest::newRow("um cliente") << 1 << qint64(30) << qint64(0) << "0|0" << qint64(0) << semLocal << primeiro
                                    << QList<qint64>{101, 103};
        QTest::newRow("um vendedor") << 1 << qint64(0) << qint64(40) << "0|0" << qint64(0) << semLocal << primeiro
                                     << QList<qint64>{101, 103};
        // A zero maximum sets no upper bound: 101 (1.100,00) and 102 (195,35) pass the 100
        // minimum, while 103 (0,10) and 110 (50,00) do not.
        QTest::newRow("valor mínimo, máximo zero") << 1 << qint64(0) << qint64(0) << "100|0" << qint64(0) << semLocal
                                                   << primeiro << QList<qint64>{101, 102};
        // The bound is inclusive: 102 totals exactly 195,35 and is kept, while 101 at 1.100,00 is
        // dropped.
        QTest::newRow("valor máximo, mínimo zero") << 1 << qint64(0) << qint64(0) << "0|195,35" << qint64(0)
                                                   << semLocal << primeiro << QList<qint64>{102, 103, 110};
        QTest::newRow("centro de custo") << 1 << qint64(0) << qint64(0) << "0|0" << qint64(2) << semLocal << primeiro
                                         << QList<qint64>{110};
        // Campinas and Santos lie in state 1, so 101 and 103 pass while 102 does not.
        QTest::newRow("estado") << 1 << qint64(0) << qint64(0) << "0|0" << qint64(0) << QList<qint64>{1, 0, 0}
                                << primeiro << QList<qint64>{101, 103};
        QTest::newRow("cidade") << 1 << qint64(0) << qint64(0) << "0|0" << qint64(0) << QList<qint64>{1, 1, 0}
                                << primeiro << QList<qint64>{101};
        // 102 is outside state 1 in the row above, yet is found here with state 1 given, so a
        // district set as well decides the selection alone.
        QTest::newRow("bairro") << 1 << qint64(0) << qint64(0) << "0|0" << qint64(0) << QList<qint64>{1, 2, 4}
                                << primeiro << QList<qint64>{102};
        // Starting and ending on 15/03 leaves only 103, stored at 18:30 of that day.
        QTest::newRow("último dia, com hora") << 1 << qint64(0) << qint64(0) << "0|0" << qint64(0) << semLocal
                                              << QDate(2024, 3, 15) << QList<qint64>{103};
        QTest::newRow("outras saídas") << 4 << qint64(0) << qint64(0) << "0|0" << qint64(0) << semLocal << primeiro
                                       << QList<qint64>{106};
        // 102 is Carla's but has no salesman, and 40's sales belong to Alfa, so no row matches
        // both.
        QTest::newRow("nada") << 1 << qint64(32) << qint64(40) << "0|0" << qint64(0) << semLocal << primeiro
                              << QList<qint64>{};
    }

    void selecao()
    {
        QFETCH(int, tipo);
        QFETCH(qint64, cliente);
        QFETCH(qint64, vendedor);
        QFETCH(QString, valores);
        QFETCH(qint64, centroCusto);
        QFETCH(QList<qint64>, localidade);
        QFETCH(QDate, inicial);
        QFETCH(QList<qint64>, esperadas);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararVendasRelatorio());
        // The period always ends on 15/03; only the start comes from the data row.
        FiltroVendas f = marco(TipoRelatorioVendas(tipo));
        f.inicial = inicial;
        f.cliente = cliente;
        f.vendedor = vendedor;
        // Min and max are read from "min|max" text with Dinheiro::ler, the way the window's fields
        // would be parsed.
        f.valorInicial = Dinheiro::ler(valores.section('|', 0, 0));
        f.valorFinal = Dinheiro::ler(valores.section('|', 1, 1));
        f.centroCusto = centroCusto;
        f.estado = localidade[0];
        f.cidade = localidade[1];
        f.bairro = localidade[2];
        const Geracao g = gerarRelatorioVendas(contextoDeTeste(), f, kFaixa);
        QVERIFY2(g.ok(), qPrintable(g.resultado.detalhe));
        QCOMPARE(g.quantidade, esperadas.size());
        QVERIFY(g.fonte);
        // The source knows its row count before being read, and it must match both quantidade and
        // the rows that follow.
        QCOMPARE(g.fonte->knownRowCount().value_or(-1), qint64(esperadas.size()));
        // Read twice (a document reads its rows again for each page asked for).
        QCOMPARE(transacoesDoDocumento(*g.fonte), esperadas);
        QCOMPARE(transacoesDoDocumento(*g.fonte), esperadas);
        // Even a selection with no rows has filter text.
        QCOMPARE(g.filtro.isEmpty(), false);
        // The report must select without staging rows in RelatorioTransacao; the table stays empty
        // after generating.
        QCOMPARE(Database::current()->scalar(SqlStatement("SELECT COUNT(*) FROM RelatorioTransacao")).toInt(), 0);
    }

    // The sales rows: the note number (hand-typed, then the transaction's
    // first note, a third party's), the punctuated CPF/CNPJ, the condition,
    // the values and the discount to the cent.
    void linhasDeVendas()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararVendasRelatorio());
        const Geracao g = gerarRelatorioVendas(contextoDeTeste(), marco(), kFaixa);
        QVERIFY2(g.ok(), qPrintable(g.resultado.detalhe));
        // 101 has note 00099 but shows its hand-typed 777. 102 has 00045 and 00046 and shows the
        // first. 103 shows the third party's T-9, and 110 has no number at all.
        QCOMPARE(linhasDaFonte(*g.fonte, kColunasVenda),
                 (QStringList{"101 | 01/03/2024 | P-1 | 777 | Alfa Comércio Ltda | 11.222.333/0001-81 | IE-30 | "
                              "30/60/90 | 1000.00 | 100.00 | 180.00 | 1100.00 | 0.00 | 0.00",
                              "102 | 05/03/2024 |  | 00045 | Carla Souza | 123.456.789-09 | IE-32 | 30/60/90 | 200.35 | "
                              "0.00 | 36.06 | 195.35 | 10.00 | 20.00",
                              "103 | 15/03/2024 |  | T-9 | Alfa Comércio Ltda | 11.222.333/0001-81 | IE-30 | 30/60/90 | "
                              "0.10 | 0.00 | 0.02 | 0.10 | 0.00 | 0.00",
                              "110 | 12/03/2024 |  |  | Delta Sem Endereço |  | IE-33 | 30/60/90 | 50.00 | 0.00 | 9.00 | "
                              "50.00 | 0.00 | 0.00"}));
        // With no client chosen the text says all clients, and the value bounds print as the
        // kFaixa strings with the R$ prefix.
        QCOMPARE(g.filtro, QStringLiteral("Filtro:  Todos os Clientes,  datas entre: 01/03/2024 e 15/03/2024, "
                                          "valores entre: R$ 0,00 e R$ 1.000.000.000.000.000,00."));
        FiltroVendas um = marco();
        um.cliente = 30;
        // The bounds in the text are the strings given, not values re-read from the database.
        QCOMPARE(gerarRelatorioVendas(contextoDeTeste(), um, {"100,00", "2.000,00"}).filtro,
                 QStringLiteral("Filtro:  Cliente: Alfa Comércio Ltda datas entre: 01/03/2024 e 15/03/2024, "
                                "valores entre: R$ 100,00 e R$ 2.000,00."));
        // Salesman 2 with client 30 selects nothing, and the filter text shrinks to "Filtro: ", as
        // it does for the empty period in janela.
        um.vendedor = 2;
        QCOMPARE(gerarRelatorioVendas(contextoDeTeste(), um, kFaixa).filtro, QStringLiteral("Filtro: "));
    }

    // The services report and the combined one, each transaction once and
    // with the columns of its document (the combined one keeps neither the
    // order number nor the substitution ICMS, and no hand-typed number).
    void linhasDeServicos()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararVendasRelatorio());
        // Kind 2 in the period is only 107.
        Geracao g = gerarRelatorioVendas(contextoDeTeste(), marco(TipoRelatorioVendas::Prestacoes), kFaixa);
        QVERIFY2(g.ok(), qPrintable(g.resultado.detalhe));
        QCOMPARE(g.fonte->columns(), kColunasServico);
        QCOMPARE(linhasDaFonte(*g.fonte, kColunasServico),
                 QStringList{"107 | 03/03/2024 | 00050 | Delta Sem Endereço | 30/60/90 | 500.00 | 25.00 | 0.00 | "
                             "23.25 | 7.50 | 500.00"});

        // The combined kind keeps only 108; the kind 1 sales and the service 107 are excluded.
        g = gerarRelatorioVendas(contextoDeTeste(), marco(TipoRelatorioVendas::VendasPrestacoes), kFaixa);
        QVERIFY2(g.ok(), qPrintable(g.resultado.detalhe));
        QCOMPARE(g.fonte->columns(),
                 (QStringList{"TransacaoID", "Data", "NumeroNota", "NomePessoa", "CpfCnpj", "IeRg", "CondicaoPagamento",
                              "ValorSemIPI", "ValorDoIPI", "ValorDoICMS", "DescontoVenda", "ValorTotalServico",
                              "ValorDoISS", "ValorDoINSS", "ValorDoPis", "ValorDoIRRF", "ValorTotalDaNota"}));
        QCOMPARE(linhasDaFonte(*g.fonte, g.fonte->columns()),
                 QStringList{"108 | 08/03/2024 | 00051 | Alfa Comércio Ltda | 11.222.333/0001-81 | IE-30 | 30/60/90 | "
                             "300.00 | 30.00 | 54.00 | 0.00 | 200.00 | 10.00 | 0.00 | 9.30 | 3.00 | 530.00"});
    }

    // The document's order, and "Imprimir Somente Notas Fiscais" dropping
    // the rows without a number.
    void ordemEFiltroDeNotas_data()
    {
        QTest::addColumn<int>("ordem");
        QTest::addColumn<bool>("somenteNotas");
        QTest::addColumn<QList<qint64>>("esperadas");
        // By date 110 (12/03) comes before 103 (15/03), unlike the id order of the transaction
        // row.
        QTest::newRow("data") << int(OrdemVendas::Data) << false << QList<qint64>{101, 102, 110, 103};
        // Ordered by the shown number as text: 110's empty one first, then "00045", "777", "T-9".
        QTest::newRow("nota fiscal") << int(OrdemVendas::NotaFiscal) << false << QList<qint64>{110, 102, 101, 103};
        QTest::newRow("transação") << int(OrdemVendas::Transacao) << false << QList<qint64>{101, 102, 103, 110};
        // Without a number 110 is dropped; the rest keep date order.
        QTest::newRow("só notas") << int(OrdemVendas::Data) << true << QList<qint64>{101, 102, 103};
    }

    void ordemEFiltroDeNotas()
    {
        QFETCH(int, ordem);
        QFETCH(bool, somenteNotas);
        QFETCH(QList<qint64>, esperadas);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararVendasRelatorio());
        FiltroVendas f = marco();
        f.ordem = OrdemVendas(ordem);
        f.somenteNotas = somenteNotas;
        const Geracao g = gerarRelatorioVendas(contextoDeTeste(), f, kFaixa);
        QVERIFY2(g.ok(), qPrintable(g.resultado.detalhe));
        QCOMPARE(transacoesDoDocumento(*g.fonte), esperadas);
    }

    // Each document on PDF: its rows and the period's totals, the exact sums
    // of the values printed above them (by hand: 1.000,00 + 200,35 + 0,10 +
    // 50,00 = 1.250,45 without IPI; the discount is the 20,00 that sale 102
    // lost against its list prices, whatever its IPI, ST or freight).
    void documentosEmPdf()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararVendasRelatorio());
        Geracao g = gerarRelatorioVendas(contextoDeTeste(), marco(), kFaixa);
        // Captions are set on section 2 of the layout; each call must succeed, so the label names
        // have to exist in the design.
        auto doc = novoDocumento(desenhoSaidas(), g, nullptr, kSecaoCabecalhoVendas, kSecaoRodapeVendas);
        QVERIFY(doc->setCaption(2, "lblTitulo", "Empresa de Teste Ltda - Relatório de Vendas"));
        QVERIFY(doc->setCaption(2, "lblFormula", g.filtro));
        QVERIFY(doc->setCaption(2, "lblVendedor", textoVendedor("11122233396", "Vera Vendas")));
        QVERIFY(doc->setCaption(2, "lblCentroCusto", textoCentroCusto("")));
        QVERIFY(doc->setCaption(2, "lblFiltro2", textoLocalidade("São Paulo", "Campinas", "")));
        QStringList linhas = linhasDoPdf(*doc, "rptSaida");
        QVERIFY2(linhas.contains("Empresa de Teste Ltda - Relatório de Vendas"), qPrintable(linhas.join('\n')));
        // The header joins the salesman, cost-centre and place captions, so their helper texts are
        // checked as printed.
        QVERIFY(linhas.contains("Vendedor: CNPJ/CPF 11122233396 - Vera Vendas Centro de Custo: Todos Filtro: Estado: "
                                "São Paulo, Cidade: Campinas"));
        // The printed column order differs from the source's: numbers first, then date, and the
        // discount comes right after the value without IPI.
        QVERIFY2(linhas.contains("101 777 P-1 01/03/2024 Alfa Comércio Ltda 11.222.333/0001-81 IE-30 30/60/90 "
                                 "1.000,00 0,00 100,00 180,00 0,00 1.100,00"),
                 qPrintable(linhas.join('\n')));
        QVERIFY(linhas.contains("102 00045 05/03/2024 Carla Souza 123.456.789-09 IE-32 30/60/90 200,35 20,00 0,00 "
                                "36,06 10,00 195,35"));
        QVERIFY(linhas.contains("Resumo do Período"));
        // The summary sums the four rows: 1.250,45 without IPI, 20,00 discount, 100,00 IPI, 225,08
        // ICMS (180,00 + 36,06 + 0,02 + 9,00), 10,00 ST and 1.345,45 in total.
        QVERIFY2(linhas.contains("1.250,45 20,00 100,00 225,08 10,00 1.345,45"), qPrintable(linhas.join('\n')));

        g = gerarRelatorioVendas(contextoDeTeste(), marco(TipoRelatorioVendas::Prestacoes), kFaixa);
        doc = novoDocumento(desenhoServicos(), g, nullptr, kSecaoCabecalhoVendas, kSecaoRodapeVendas);
        QVERIFY(doc->setCaption(2, "lblTitulo", "Relatório de Prestações de Serviços"));
        QVERIFY(doc->setCaption(2, "lblFormula", g.filtro));
        linhas = linhasDoPdf(*doc, "rptServ");
        QVERIFY(linhas.contains("Relatório de Prestações de Serviços"));
        QVERIFY2(linhas.contains("107 00050 03/03/2024 Delta Sem Endereço 500,00 25,00 0,00 23,25 7,50 500,00"),
                 qPrintable(linhas.join('\n')));
        QVERIFY(linhas.contains("Resumo do Periodo"));
        QVERIFY(linhas.contains("500,00 25,00 0,00 23,25 7,50 500,00"));

        g = gerarRelatorioVendas(contextoDeTeste(), marco(TipoRelatorioVendas::VendasPrestacoes), kFaixa);
        doc = novoDocumento(desenhoVendasServicos(), g, nullptr, kSecaoCabecalhoVendas, kSecaoRodapeVendas);
        QVERIFY(doc->setCaption(2, "lblTitulo", "Relatório de Vendas e Prestações de Serviços"));
        QVERIFY(doc->setCaption(2, "lblFormula", g.filtro));
        linhas = linhasDoPdf(*doc, "rptVeSer");
        QVERIFY(linhas.contains("Relatório de Vendas e Prestações de Serviços"));
        // The combined layout prints 108 on two lines: the sale values on the first, then the
        // identity, condition and service values.
        QVERIFY2(linhas.contains("108 00051 08/03/2024 Alfa Comércio Ltda 300,00 0,00 30,00 54,00"),
                 qPrintable(linhas.join('\n')));
        QVERIFY(linhas.contains("11.222.333/0001-81 IE-30 30/60/90 200,00 10,00 0,00 9,30 3,00 530,00"));
        // The summary repeats the same split over two lines, with the single row's values as
        // totals.
        QVERIFY(linhas.contains("300,00 0,00 30,00 54,00"));
        QVERIFY(linhas.contains("200,00 10,00 0,00 9,30 3,00 530,00"));
    }

    // The sums of many cents add up exactly on a long document, page after page.
    void totaisDeMuitasPaginas()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararLocalidades() && prepararPessoas());
        QVERIFY(executar("INSERT INTO CondicaoPagamento (CondicaoPagamentoID, Descricao, Entrada, QuantidadeParcelas, "
                         "Periodo, DiasPrimeiraParcela, Juros, TipoLancamentoID, UnidadeOperacionalID) "
                         "VALUES (10, 'À vista', 0, 1, 0, 0, 0, 1, 7)"));
        Dinheiro esperado;
        for (int i = 1; i <= 300; ++i) {
            Venda v;
            v.id = i;
            // Days 1 to 15, all inside marco's period, so every one of the 300 rows is selected.
            v.data = QDate(2024, 3, 1 + i % 15);
            // Cycles 0,10 to 0,16; over i = 1..300 the exact sum is 39,03, which double arithmetic
            // need not reproduce.
            v.produtos = v.total = 0.1 + 0.01 * (i % 7);
            // The expected total is added up as Dinheiro, independent of how the report sums its
            // rows.
            esperado += Dinheiro::deDouble(v.total);
            QVERIFY(gravar(v));
        }
        const Geracao g = gerarRelatorioVendas(contextoDeTeste(), marco(), kFaixa);
        QCOMPARE(g.quantidade, 300);
        auto doc = novoDocumento(desenhoSaidas(), g, nullptr, kSecaoCabecalhoVendas, kSecaoRodapeVendas);
        const std::optional<LaidOutReport> paginas = doc->layout();
        QVERIFY(paginas);
        // At least eight pages, so the totals cross many page breaks before the last.
        QVERIFY(paginas->pages.size() >= 8);
        const QStringList ultima = paginas->pages.back().texts();
        QVERIFY2(ultima.contains(esperado.formatar()), qPrintable(ultima.join('|')));
        // The first page's "1 de N" needs the page count, so it is only right once every page has
        // been laid out.
        QVERIFY(paginas->pages.front().texts().contains(QStringLiteral("1 de %1").arg(paginas->pages.size())));
    }

    // The last page opened right after the first, as the preview's last
    // page button does, shows the sums of every row the pages list: taken by
    // the engine in one statement when each amount is one the program
    // stores, added up from the rows when one has a third decimal (written
    // by another program), which the engine would round otherwise (0,285 is
    // 0,29 on the page, 0,28 by the engine's ROUND of its double).
    void ultimaPaginaDepoisDaPrimeira_data()
    {
        QTest::addColumn<QList<double>>("valores");
        QTest::addColumn<bool>("peloMotor");
        QTest::newRow("centavos") << QList<double>{0.1, 0.01, 0.29, 1234.56, 0.07, 19.99, 0.3} << true;
        QTest::newRow("negativos e nulos") << QList<double>{-0.1, 0.3, -12.35, 0, 0.2} << true;
        QTest::newRow("terceira casa") << QList<double>{0.1, 0.285, 1.005, 2.675, 0.125} << false;
    }
    void ultimaPaginaDepoisDaPrimeira()
    {
        QFETCH(QList<double>, valores);
        QFETCH(bool, peloMotor);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararLocalidades() && prepararPessoas());
        QVERIFY(executar("INSERT INTO CondicaoPagamento (CondicaoPagamentoID, Descricao, Entrada, QuantidadeParcelas, "
                         "Periodo, DiasPrimeiraParcela, Juros, TipoLancamentoID, UnidadeOperacionalID) "
                         "VALUES (10, 'À vista', 0, 1, 0, 0, 0, 1, 7)"));
        Dinheiro semIpi, desconto, total;
        const qsizetype n = valores.size();
        // Each field takes a value from a different place in the cycle (i, i+1, i+2, i+3 mod n),
        // so the products, IPI, freight and total of one row differ.
        for (int i = 1; i <= 200; ++i) {
            Venda v;
            v.id = i;
            v.data = QDate(2024, 3, 1 + i % 15);
            v.produtos = valores[i % n];
            v.ipi = valores[(i + 1) % n];
            v.frete = valores[(i + 2) % n];
            v.total = valores[(i + 3) % n];
            semIpi += Dinheiro::deDouble(v.produtos);
            // The same discount rule as the fixture's: products + IPI + freight − total; ST is
            // left at zero here.
            desconto += Dinheiro::deDouble(v.produtos) + Dinheiro::deDouble(v.ipi) + Dinheiro::deDouble(v.frete)
                        - Dinheiro::deDouble(v.total);
            total += Dinheiro::deDouble(v.total);
            QVERIFY(gravar(v));
        }
        const Geracao g = gerarRelatorioVendas(contextoDeTeste(), marco(), kFaixa);
        QVERIFY2(g.ok(), qPrintable(g.resultado.detalhe));
        QCOMPARE(g.quantidade, 200);

        // The source's own sums: the rows' exactly, or none.
        const std::optional<std::vector<qint64>> somas = g.fonte->sumsOfAllRows(
            {{int(g.fonte->columnIndex("ValorSemIPI")), 2}, {int(g.fonte->columnIndex("DescontoVenda")), 2},
             {int(g.fonte->columnIndex("ValorTotalDaNota")), 2}});
        // Only the data rows with two-decimal values expect the engine's sums; with third decimals
        // such as 0,285 the source must decline.
        QCOMPARE(somas.has_value(), peloMotor);
        if (somas)
            QCOMPARE(*somas, (std::vector<qint64>{semIpi.centavos(), desconto.centavos(), total.centavos()}));

        auto doc = novoDocumento(desenhoSaidas(), g, nullptr, kSecaoCabecalhoVendas, kSecaoRodapeVendas);
        // A fixed print time, so the two layouts below print the same header texts and their pages
        // can be compared whole.
        const QDateTime impresso(QDate(2024, 3, 16), QTime(9, 0));
        ReportLayout paginas(doc->design(), doc->source(), impresso);
        QVERIFY2(paginas.paginate(), qPrintable(paginas.error()));
        QVERIFY(paginas.pageCount() >= 5);
        // Only the first page is asked for before the last, as the preview does.
        QVERIFY(paginas.page(0));
        // Jumping straight from page 0 to the last page must still give totals over every row.
        const std::optional<ReportPage> ultima = paginas.page(paginas.pageCount() - 1);
        QVERIFY2(ultima, qPrintable(paginas.error()));
        const QStringList textos = ultima->texts();
        for (const Dinheiro& soma : {semIpi, desconto, total})
            QVERIFY2(textos.contains(soma.formatar()), qPrintable(soma.formatar() + " | " + textos.join('|')));
        // The rows of the last page are those of the pages laid out in turn.
        const std::optional<LaidOutReport> emOrdem = ReportLayout(doc->design(), doc->source(), impresso).run();
        QVERIFY(emOrdem);
        QCOMPARE(textos, emOrdem->pages.back().texts());
        // And the page before it, asked for next, goes back to its own rows.
        const std::optional<ReportPage> penultima = paginas.page(paginas.pageCount() - 2);
        QVERIFY(penultima);
        QCOMPARE(penultima->texts(), emOrdem->pages[emOrdem->pages.size() - 2].texts());
    }

    void janela()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararVendasRelatorio());
        ScriptedDialogs dialogos;
        RecordingReportViewer previa;

        // The window is opened by name with its kind as the parameter; the title then follows the
        // kind.
        auto* w = abrirJanelaComo<frmRelVe>(
            "frmRelVe", QVariant::fromValue(transacoes::ParametrosRelatorioVendas{TipoRelatorioVendas::Vendas}));
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Relatório de Vendas"));
        // The defaults: the last 15 days up to the working date, every value, client and salesman.
        QCOMPARE(w->periodo.txtDataInicial->texto(), QStringLiteral("24/02/2024"));
        QCOMPARE(w->periodo.txtDataFinal->texto(), QStringLiteral("10/03/2024"));
        QCOMPARE(w->txtFaixaInicial->text(), QStringLiteral("0,00"));
        QCOMPARE(w->txtFaixaFinal->text(), QStringLiteral("1.000.000.000.000.000,00"));
        // Indexes 0 and 2 start checked, leaving both the client text and its combo disabled.
        QVERIFY(w->optCliente[0]->isChecked() && w->optCliente[2]->isChecked());
        QVERIFY(!w->txtCliente->isEnabled() && !w->cmbCliente->isEnabled());
        salvarImagemJanela(w, "frmRelVe");

        // "Cliente" without a client prints nothing.
        w->optCliente[1]->click();
        QVERIFY(w->txtCliente->isEnabled());
        // Printing is refused before any preview; only a status message mentioning "Cliente" is
        // left.
        w->btnImprimir->click();
        QVERIFY(previa.shown().isEmpty());
        QVERIFY(currentStatusText().contains("Cliente"));
        // The client found by its CNPJ.
        w->txtCliente->setText("11222333000181");
        w->btnRaioCliente->click();
        QCOMPARE(w->cmbCliente->currentText(), QStringLiteral("Alfa Comércio Ltda"));
        // Dates are typed as digits only; the masked field shows them as dd/mm/yyyy.
        w->periodo.txtDataInicial->setText("01032024");
        w->periodo.txtDataFinal->setText("15032024");
        w->optOrdem[0]->setChecked(true);
        // The answer is queued before the click because printing asks a question while the click
        // runs; without it the scripted dialogs would have no reply.
        dialogos.queueAnswer(DialogAnswer::Yes);
        w->btnImprimir->click();
        QCOMPARE(previa.shown().size(), 1);
        const RecordingReportViewer::Shown& saida = previa.shown()[0];
        QCOMPARE(saida.name, QStringLiteral("rptSaida"));
        QCOMPARE(saida.tag, QStringLiteral("Relatório de Vendas"));
        QVERIFY(saida.caption(2, "lblTitulo").endsWith(" - Relatório de Vendas"));
        QCOMPARE(saida.caption(2, "lblVendedor"), QStringLiteral("Vendedor: Todos os Vendedores"));
        QCOMPARE(saida.caption(2, "lblCentroCusto"), QStringLiteral("Centro de Custo: Todos"));
        QCOMPARE(saida.caption(2, "lblFiltro2"), QStringLiteral("Filtro: "));
        QVERIFY(saida.caption(2, "lblFormula").startsWith("Filtro:  Cliente: Alfa Comércio Ltda datas entre: 01/03/2024"));
        // Alfa's sales in 1 to 15 March are 101 and 103.
        QCOMPARE(saida.data.rowCount(), 2);
        QCOMPARE(saida.pages.orientation, QPageLayout::Landscape);

        // A period without transactions prints an empty document.
        w->btnLimpar_Click();
        QVERIFY(w->optCliente[0]->isChecked());
        QCOMPARE(w->periodo.txtDataFinal->texto(), QStringLiteral("10/03/2024"));
        w->periodo.txtDataInicial->setText("01012020");
        w->periodo.txtDataFinal->setText("31012020");
        dialogos.queueAnswer(DialogAnswer::Yes);
        w->btnImprimir->click();
        // The empty period still reaches the preview, as a document with no rows and the bare
        // "Filtro: " text.
        QCOMPARE(previa.shown().size(), 2);
        QCOMPARE(previa.shown()[1].caption(2, "lblFormula"), QStringLiteral("Filtro: "));
        QCOMPARE(previa.shown()[1].data.rowCount(), 0);
        fecharJanela(w);

        auto* servicos = abrirJanelaComo<frmRelVe>(
            "frmRelVe", QVariant::fromValue(transacoes::ParametrosRelatorioVendas{TipoRelatorioVendas::Prestacoes}));
        QVERIFY(servicos);
        QCOMPARE(servicos->windowTitle(), QStringLiteral("Relatório de Prestações de Serviços"));
        servicos->periodo.txtDataInicial->setText("01032024");
        servicos->periodo.txtDataFinal->setText("15032024");
        // Only the transactions of a state.
        QVERIFY(escolherNaLista(servicos->localidade->cmbUF, "São Paulo"));
        QVERIFY(servicos->localidade->cmbCidade->isEnabled());
        dialogos.queueAnswer(DialogAnswer::Yes);
        servicos->btnImprimir->click();
        QCOMPARE(previa.shown().size(), 3);
        QCOMPARE(previa.shown()[2].name, QStringLiteral("rptServ"));
        QCOMPARE(previa.shown()[2].caption(2, "lblTitulo"), QStringLiteral("Relatório de Prestações de Serviços"));
        // Of the services only 107 is in the period, and it passes the São Paulo filter.
        QCOMPARE(previa.shown()[2].data.rowCount(), 1);
        fecharJanela(servicos);
    }
};

// Creates the application and runs the slots in turn, each _data slot feeding its test once per
// row.
QTEST_MAIN(TestRelatorioVendas)
#include "tst_relatoriovendas.moc"
