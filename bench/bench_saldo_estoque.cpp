// The current stock of one item and of every item of a sub-group, against
// the hand-written aggregate query that computes the same figures, on a
// company with 100 000 items and 1 000 000 stock movements (item lines of
// sales and purchases, adjustments, production and consumption). Prints the
// median of each side by side and checks that both give the same balances;
// each should stay within 2x of its hand-written query.
//
//     bench_saldo_estoque [runs] [items] [movements]
//
// With SEM_INDICES=1 in the environment the indexes on the item columns of
// the movement tables are dropped first, to show what they are worth.
#include "common/lookups/UnitList.h"
#include "common/sql/Statements.h"
#include "platform/db/Database.h"
#include "registers/items/SaldoEstoque.h"
#include "support/BenchSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <cmath>

using namespace tarvelune;
using namespace tarvelune::cadastros;
using bench::mediana;
using bench::ms;

namespace {

// Items are spread round-robin as 1 + (i - 1) % 50. With 100 000 items each sub-group holds 2 000
// of them, and main picks sub-group 1 + run % 50.
constexpr int kSubGrupos = 50;
// Closed balances are stored under this month, and main counts movements from one month later,
// 2024-02-01. Movement dates run from 2023-10-01 to 2024-05-27, so 123 of the 240 possible days
// fall before the start and are left out by both sides.
const QDate kMesFechado(2024, 1, 1);

// Defaults to 100 000 items and 1 000 000 movements; the second and third arguments replace them.
struct Tamanho {
    int itens = 100000;
    int movimentos = 1000000;
};

// Binds by position, so the values must follow the order of the statement's placeholders. Every
// position is rebound on each call, so one prepared statement serves a whole table's rows.
bool executarLote(QSqlQuery& q, const QVariantList& valores)
{
    for (int i = 0; i < valores.size(); ++i)
        q.bindValue(i, valores.at(i));
    return q.exec();
}

// Fills an empty base inside one Transaction that is committed only after every table is written.
// Any failed insert returns false before the commit.
bool criarBase(Database& database, const QString& pasta, const Tamanho& t, QTextStream& out)
{
    if (!bench::criarBaseVazia(database, pasta))
        return false;
    QElapsedTimer relogio;
    relogio.start();
    Transaction transacao(database);
    QSqlDatabase h = database.handle();
    auto exec = [&](const QString& texto) { return QSqlQuery(h).exec(texto); };
    // Both natures have InfluenciaEstoque 1, which every balance query requires. Nature 1 (SensoID
    // 2) marks outgoing lines and nature 2 (SensoID 1) marks incoming ones.
    if (!exec("INSERT INTO UnidadeMedida (UnidadeMedidaID, Descricao, UnidadeOperacionalID) VALUES (1, 'UN', 7)")
        || !exec("INSERT INTO Marca (MarcaID, Descricao, UnidadeOperacionalID) VALUES (1, 'Geral', 7)")
        || !exec("INSERT INTO Natureza (NaturezaID, Descricao, SensoID, InfluenciaEstoque, UnidadeOperacionalID) "
                 "VALUES (1, 'Venda', 2, 1, 7)")
        || !exec("INSERT INTO Natureza (NaturezaID, Descricao, SensoID, InfluenciaEstoque, UnidadeOperacionalID) "
                 "VALUES (2, 'Compra', 1, 1, 7)")
        || !exec("INSERT INTO Pessoa (PessoaID, Nome, UnidadeOperacionalID) VALUES (50, 'Cliente', 7)"))
        return false;
    QSqlQuery ultimoMes(h);
    // No WHERE clause, so every configuration row gets the same last closed month.
    ultimoMes.prepare("UPDATE ConfiguracaoUnidadeOperacional SET UltimoMesFechado = ?");
    if (!executarLote(ultimoMes, {kMesFechado}))
        return false;
    QSqlQuery subGrupo(h);
    subGrupo.prepare("INSERT INTO SubGrupoProduto (SubGrupoProdutoID, GrupoProdutoID, Descricao, UnidadeOperacionalID) "
                     "VALUES (?, 1, ?, 7)");
    for (int g = 1; g <= kSubGrupos; ++g)
        if (!executarLote(subGrupo, {g, QStringLiteral("Sub-grupo %1").arg(g)}))
            return false;
    QSqlQuery item(h);
    item.prepare("INSERT INTO Produto (ProdutoID, Codigo, Descricao, UnidadeMedidaID, MarcaID, SubGrupoProdutoID, "
                 "UnidadeOperacionalID, CentroCustoID) VALUES (?, ?, ?, 1, 1, ?, 7, 1)");
    QSqlQuery saldo(h);
    saldo.prepare("INSERT INTO SaldoProduto (SaldoProdutoID, ProdutoID, MesFechamento, Saldo, UnidadeOperacionalID, "
                  "CentroCustoID) VALUES (?, ?, ?, ?, 7, 1)");
    // Each item also gets a closed balance of i % 97 in kMesFechado; for example, item 200 starts
    // from 6.
    for (int i = 1; i <= t.itens; ++i) {
        if (!executarLote(item, {i, QStringLiteral("R%1").arg(i), QStringLiteral("Item %1").arg(i),
                                 1 + (i - 1) % kSubGrupos})
            || !executarLote(saldo, {i, i, kMesFechado, double(i % 97)}))
            return false;
    }

    QRandomGenerator aleatorio(1234);
    auto itemQualquer = [&] { return 1 + int(aleatorio.bounded(t.itens)); };
    // bounded excludes its upper limit, so the offset is 0 to 239 days.
    auto dataQualquer = [&] { return QDate(2023, 10, 1).addDays(int(aleatorio.bounded(240))); };
    // 1 + bounded(2000) gives 1 to 2000, so quantities run from 0.01 to 20.00.
    auto quantidade = [&] { return double(1 + aleatorio.bounded(2000)) / 100.0; };
    // Three quarters item lines, three lines a transaction; the rest
    // adjustments and production runs (one item made, one consumed each).
    const int linhas = t.movimentos * 3 / 4;
    // With 1 000 000 movements this gives 750 000 item lines, 125 000 adjustments and 62 500
    // production runs. Each production run writes two movements, so the total comes back to 1 000
    // 000.
    const int acertos = t.movimentos / 8;
    const int producoes = (t.movimentos - linhas - acertos) / 2;
    QSqlQuery cabecalho(h);
    cabecalho.prepare("INSERT INTO Transacao (TransacaoID, TipoTransacaoID, SensoID, Data, NaturezaID, PessoaID, "
                      "Unificadora, UnidadeOperacionalID, CentroCustoID) VALUES (?, ?, ?, ?, ?, 50, ?, 7, 1)");
    QSqlQuery linha(h);
    linha.prepare("INSERT INTO TransacaoProduto (TransacaoProdutoID, TransacaoID, ProdutoID, Quantidade, ValorUnitario, "
                  "UnidadeOperacionalID, CentroCustoID) VALUES (?, ?, ?, ?, 10, 7, 1)");
    int chaveLinha = 0;
    // Creates headers until enough item lines exist. Every fourth header is an incoming purchase
    // (type 5, SensoID 1, nature 2); the rest are sales. Every fiftieth header is marked
    // Unificadora, and the outgoing sums skip those: header 50 is an excluded sale, while header
    // 100 is an incoming one and still counts.
    for (int tr = 1; chaveLinha < linhas; ++tr) {
        const bool entrada = tr % 4 == 0;
        if (!executarLote(cabecalho, {tr, entrada ? 5 : 1, entrada ? 1 : 2, dataQualquer(), entrada ? 2 : 1,
                                      tr % 50 == 0 ? 1 : 0}))
            return false;
        // Three lines per header, but the last header may get fewer because the loop stops at the
        // line count.
        for (int l = 0; l < 3 && chaveLinha < linhas; ++l)
            if (!executarLote(linha, {++chaveLinha, tr, itemQualquer(), quantidade()}))
                return false;
    }
    QSqlQuery acerto(h);
    acerto.prepare("INSERT INTO AcertoEstoque (AcertoEstoqueID, ProdutoID, Quantidade, DataAcerto, "
                   "UnidadeOperacionalID, CentroCustoID) VALUES (?, ?, ?, ?, 7, 1)");
    // Subtracting 10 gives quantities from -9.99 to 10.00, so adjustments both add and remove
    // stock.
    for (int a = 1; a <= acertos; ++a)
        if (!executarLote(acerto, {a, itemQualquer(), quantidade() - 10, dataQualquer()}))
            return false;
    QSqlQuery producao(h);
    producao.prepare("INSERT INTO Producao (ProducaoID, DataProducao, TipoProducaoID, Terceirizada, "
                     "UnidadeOperacionalID, CentroCustoID) VALUES (?, ?, 1, 0, 7, 1)");
    QSqlQuery produzido(h);
    produzido.prepare("INSERT INTO ProducaoProdutoProduzido (ProducaoProdutoProduzidoID, ProducaoID, ProdutoID, "
                      "Quantidade, UnidadeOperacionalID, CentroCustoID) VALUES (?, ?, ?, ?, 7, 1)");
    QSqlQuery consumido(h);
    consumido.prepare("INSERT INTO ProducaoProduto (ProducaoProdutoID, ProducaoID, ProdutoID, QuantidadeEnviada, "
                      "UnidadeOperacionalID, CentroCustoID) VALUES (?, ?, ?, ?, 7, 1)");
    // Each run records one item made and one item consumed, both keyed by the run's own number.
    for (int p = 1; p <= producoes; ++p)
        if (!executarLote(producao, {p, dataQualquer()}) || !executarLote(produzido, {p, p, itemQualquer(), quantidade()})
            || !executarLote(consumido, {p, p, itemQualquer(), quantidade()}))
            return false;
    QSqlQuery reserva(h);
    reserva.prepare("INSERT INTO EstoqueReservado (EstoqueReservadoID, ProdutoID, Quantidade, UnidadeOperacionalID) "
                    "VALUES (?, ?, ?, 7)");
    // None of the hand-written queries reads these reservations.
    for (int r = 1; r <= t.itens / 10; ++r)
        if (!executarLote(reserva, {r, itemQualquer(), quantidade()}))
            return false;
    if (!transacao.commit())
        return false;
    // Runs after the commit, and failed drops are ignored, so a missing index does not stop the
    // benchmark.
    if (qEnvironmentVariableIsSet("SEM_INDICES")) {
        for (const char* indice : {"IDX_TransacaoProduto_ProdutoID", "IDX_EstoqueReservado_ProdutoID",
                                   "IDX_AcertoEstoque_ProdutoID", "IDX_SaldoProduto_ProdutoID",
                                   "IDX_ProducaoProduto_ProdutoID", "IDX_ProducaoProdutoProduzido_ProdutoID",
                                   "IDX_Produto_SubGrupoProdutoID"})
            QSqlQuery(h).exec(QStringLiteral("DROP INDEX %1").arg(QString::fromLatin1(indice)));
        out << "without the item indexes\n";
    }
    // Runs after the data and any index drops, so the planner's statistics describe the tables
    // that are actually measured.
    QSqlQuery(h).exec("ANALYZE");
    // Counts each production run twice, once for the item made and once for the item consumed.
    out << "database: " << t.itens << " items, " << chaveLinha + acertos + 2 * producoes << " movements in "
        << QString::number(relogio.elapsed() / 1000.0, 'f', 1) << " s\n";
    return true;
}

// The whole balance of one item in a single statement.
const char* kConsultaItem =
    "SELECT COALESCE((SELECT SUM(Saldo) FROM SaldoProduto WHERE MesFechamento = :mes AND ProdutoID = :p "
    "AND UnidadeOperacionalID = 7), 0)"
    " + COALESCE((SELECT SUM(a.Quantidade) FROM TransacaoProduto a JOIN Transacao b ON a.TransacaoID = b.TransacaoID "
    "JOIN Natureza c ON b.NaturezaID = c.NaturezaID WHERE a.ProdutoID = :p AND b.Data >= :ini "
    "AND c.InfluenciaEstoque = 1 AND b.SensoID = 1 AND b.UnidadeOperacionalID = 7), 0)"
    " - COALESCE((SELECT SUM(a.Quantidade) FROM TransacaoProduto a JOIN Transacao b ON a.TransacaoID = b.TransacaoID "
    "JOIN Natureza c ON b.NaturezaID = c.NaturezaID WHERE a.ProdutoID = :p AND b.Data >= :ini "
    "AND c.InfluenciaEstoque = 1 AND COALESCE(b.Unificadora, 0) = 0 AND b.SensoID = 2 "
    "AND b.UnidadeOperacionalID = 7), 0)"
    " + COALESCE((SELECT SUM(b.Quantidade) FROM Producao a JOIN ProducaoProdutoProduzido b ON a.ProducaoID = "
    "b.ProducaoID WHERE a.TipoProducaoID = 1 AND b.ProdutoID = :p AND a.DataProducao >= :ini AND a.Terceirizada = 0 "
    "AND a.UnidadeOperacionalID = 7), 0)"
    " - COALESCE((SELECT SUM(a.QuantidadeEnviada) FROM ProducaoProduto a JOIN Producao b ON a.ProducaoID = "
    "b.ProducaoID WHERE b.TipoProducaoID = 1 AND a.ProdutoID = :p AND b.DataProducao >= :ini AND b.Terceirizada = 0 "
    "AND b.UnidadeOperacionalID = 7), 0)"
    " + COALESCE((SELECT SUM(Quantidade) FROM AcertoEstoque WHERE ProdutoID = :p AND DataAcerto >= :ini "
    "AND UnidadeOperacionalID = 7), 0)";

// Every item of a sub-group in a single statement: the movements of each
// kind grouped by item, joined to the sub-group's items.
const char* kConsultaGrupo =
    "SELECT p.ProdutoID, COALESCE(s.q, 0) + COALESCE(e.q, 0) - COALESCE(v.q, 0) + COALESCE(f.q, 0) - COALESCE(g.q, 0) "
    "+ COALESCE(k.q, 0) FROM Produto p"
    " LEFT JOIN (SELECT s.ProdutoID, SUM(s.Saldo) q FROM SaldoProduto s JOIN Produto x ON x.ProdutoID = s.ProdutoID "
    "WHERE x.SubGrupoProdutoID = :g AND s.MesFechamento = :mes AND s.UnidadeOperacionalID = 7 GROUP BY s.ProdutoID) s "
    "ON s.ProdutoID = p.ProdutoID"
    " LEFT JOIN (SELECT a.ProdutoID, SUM(a.Quantidade) q FROM TransacaoProduto a JOIN Produto x ON x.ProdutoID = "
    "a.ProdutoID JOIN Transacao b ON a.TransacaoID = b.TransacaoID JOIN Natureza c ON b.NaturezaID = c.NaturezaID "
    "WHERE x.SubGrupoProdutoID = :g AND b.Data >= :ini AND c.InfluenciaEstoque = 1 AND b.SensoID = 1 "
    "AND b.UnidadeOperacionalID = 7 GROUP BY a.ProdutoID) e ON e.ProdutoID = p.ProdutoID"
    " LEFT JOIN (SELECT a.ProdutoID, SUM(a.Quantidade) q FROM TransacaoProduto a JOIN Produto x ON x.ProdutoID = "
    "a.ProdutoID JOIN Transacao b ON a.TransacaoID = b.TransacaoID JOIN Natureza c ON b.NaturezaID = c.NaturezaID "
    "WHERE x.SubGrupoProdutoID = :g AND b.Data >= :ini AND c.InfluenciaEstoque = 1 AND b.SensoID = 2 "
    "AND COALESCE(b.Unificadora, 0) = 0 AND b.UnidadeOperacionalID = 7 GROUP BY a.ProdutoID) v "
    "ON v.ProdutoID = p.ProdutoID"
    " LEFT JOIN (SELECT b.ProdutoID, SUM(b.Quantidade) q FROM Producao a JOIN ProducaoProdutoProduzido b ON "
    "a.ProducaoID = b.ProducaoID JOIN Produto x ON x.ProdutoID = b.ProdutoID WHERE x.SubGrupoProdutoID = :g "
    "AND a.TipoProducaoID = 1 AND a.DataProducao >= :ini AND a.Terceirizada = 0 AND a.UnidadeOperacionalID = 7 "
    "GROUP BY b.ProdutoID) f ON f.ProdutoID = p.ProdutoID"
    " LEFT JOIN (SELECT a.ProdutoID, SUM(a.QuantidadeEnviada) q FROM ProducaoProduto a JOIN Producao b ON "
    "a.ProducaoID = b.ProducaoID JOIN Produto x ON x.ProdutoID = a.ProdutoID WHERE x.SubGrupoProdutoID = :g "
    "AND b.TipoProducaoID = 1 AND b.DataProducao >= :ini AND b.Terceirizada = 0 AND b.UnidadeOperacionalID = 7 "
    "GROUP BY a.ProdutoID) g ON g.ProdutoID = p.ProdutoID"
    " LEFT JOIN (SELECT a.ProdutoID, SUM(a.Quantidade) q FROM AcertoEstoque a JOIN Produto x ON x.ProdutoID = "
    "a.ProdutoID WHERE x.SubGrupoProdutoID = :g AND a.DataAcerto >= :ini AND a.UnidadeOperacionalID = 7 "
    "GROUP BY a.ProdutoID) k ON k.ProdutoID = p.ProdutoID"
    " WHERE p.SubGrupoProdutoID = :g";

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    // Defaults to 7 runs.
    const int execucoes = bench::execucoesPedidas(argc, argv, 7);
    Tamanho tamanho;
    if (argc > 2)
        tamanho.itens = QString::fromLocal8Bit(argv[2]).toInt();
    if (argc > 3)
        tamanho.movimentos = QString::fromLocal8Bit(argv[3]).toInt();

    QTemporaryDir pasta;
    // Setting MANTER_BASE keeps the temporary folder and its database after the program exits.
    pasta.setAutoRemove(!qEnvironmentVariableIsSet("MANTER_BASE"));
    Database database;
    if (!criarBase(database, pasta.path(), tamanho, out)) {
        out << "could not create the database\n";
        return 1;
    }
    Database::setCurrent(&database);
    definirUnidadeOperacionalFixa(7);
    // Movements count from the month after the closed one, which matches the :ini bound of both
    // hand queries.
    const QDate inicio = kMesFechado.addMonths(1);

    QList<double> item, itemConsulta, grupo, grupoConsulta, mes;
    int diferencas = 0;
    for (int run = 0; run < execucoes; ++run) {
        // Steps through items with a stride of 7919, so run 0 reads item 1, run 1 reads item 7920
        // and run 2 reads item 15839.
        const qint64 produto = 1 + (run * 7919) % tamanho.itens;
        // Both sides read the same pages: warm them once so neither pays
        // for reading them from the file first.
        gfSaldoEstoque(bancoAtual(), produto, 7).valor();
        QElapsedTimer relogio;
        relogio.start();
        // Timed by itself and reported separately, so the cost of looking up the month is visible
        // apart from the whole balance.
        ultimoMesFechado(bancoAtual(), 7).valor();
        mes.append(ms(relogio));
        relogio.restart();
        const double saldo = gfSaldoEstoque(bancoAtual(), produto, 7).valor().saldo.paraDouble();
        item.append(ms(relogio));
        relogio.restart();
        // The hand query's prepare and bind steps fall inside its timing, the same as the work
        // done inside the library call.
        QSqlQuery q(database.handle());
        q.prepare(QString::fromLatin1(kConsultaItem));
        q.bindValue(QStringLiteral(":mes"), kMesFechado);
        q.bindValue(QStringLiteral(":p"), produto);
        q.bindValue(QStringLiteral(":ini"), inicio);
        q.exec();
        q.next();
        const double esperado = q.value(0).toDouble();
        itemConsulta.append(ms(relogio));
        // The two sides compare as doubles with a tolerance of 1e-6, and each mismatch adds one
        // difference.
        if (std::abs(saldo - esperado) > 1e-6)
            ++diferencas;

        const qint64 sub = 1 + run % kSubGrupos;
        // Warms the sub-group's pages in the same way as the single-item warm-up above.
        saldosDoSubGrupo(bancoAtual(), sub, 7).valor();
        relogio.restart();
        const QHash<qint64, SaldoEstoque> saldos = saldosDoSubGrupo(bancoAtual(), sub, 7).valor();
        grupo.append(ms(relogio));
        relogio.restart();
        QSqlQuery g(database.handle());
        g.prepare(QString::fromLatin1(kConsultaGrupo));
        g.bindValue(QStringLiteral(":g"), sub);
        g.bindValue(QStringLiteral(":mes"), kMesFechado);
        g.bindValue(QStringLiteral(":ini"), inicio);
        g.exec();
        QHash<qint64, double> esperados;
        while (g.next())
            esperados.insert(g.value(0).toLongLong(), g.value(1).toDouble());
        grupoConsulta.append(ms(relogio));
        // A different number of items on the two sides counts as one difference; each item whose
        // balance differs adds another.
        if (esperados.size() != saldos.size())
            ++diferencas;
        for (auto it = esperados.cbegin(); it != esperados.cend(); ++it)
            if (std::abs(saldos.value(it.key()).saldo.paraDouble() - it.value()) > 1e-6)
                ++diferencas;
        out << "run " << run + 1 << ": item " << QString::number(item.last(), 'f', 2) << " ms (query "
            << QString::number(itemConsulta.last(), 'f', 2) << " ms), sub-group of " << saldos.size() << " items "
            << QString::number(grupo.last(), 'f', 1) << " ms (query " << QString::number(grupoConsulta.last(), 'f', 1)
            << " ms)\n";
    }
    // Ratios of the medians. The header expects each to stay at or below 2.
    const double razaoItem = mediana(item) / mediana(itemConsulta);
    const double razaoGrupo = mediana(grupo) / mediana(grupoConsulta);
    out << "median: one item " << QString::number(mediana(item), 'f', 2) << " ms vs query "
        << QString::number(mediana(itemConsulta), 'f', 2) << " ms (" << QString::number(razaoItem, 'f', 2)
        << "x); one sub-group " << QString::number(mediana(grupo), 'f', 1) << " ms vs query "
        << QString::number(mediana(grupoConsulta), 'f', 1) << " ms (" << QString::number(razaoGrupo, 'f', 2) << "x)\n";
    out << "reading the last closed month alone: " << QString::number(mediana(mes), 'f', 2) << " ms\n";
    out << (diferencas == 0 ? "balances agree\n" : QStringLiteral("%1 balances differ\n").arg(diferencas));
    // Clears the current database before the local Database goes out of scope, so no pointer to it
    // stays registered.
    Database::setCurrent(nullptr);
    // Any disagreement in a balance makes the exit code 1.
    return diferencas == 0 ? 0 : 1;
}
