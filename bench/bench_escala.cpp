// How the sale's paths grow with the database: the demo grown to 1 000 and
// 100 000 sales (and 1 000 000 with "grande"), each sale with 5 item lines, 3
// installments, a settlement, a note every fourth sale and a serial number
// every tenth. At each size, runs alternate between the program and the fair
// hand path (support/VendaExemplo.h) for saving a sale of 100 lines and
// reading it back; opening it in the sales window, printing its document and
// building its note's content are timed as the program does them. Medians,
// ratios and the machine's load are printed; with "planos", the query plan of
// every statement those paths ran on SQLite (EXPLAIN QUERY PLAN) and on
// PostgreSQL (EXPLAIN) at the largest size.
//
//     bench_escala [runs] [grande] [planos] [sem-indices]
//
// "sem-indices" drops the indexes on the sale's parent keys first, to show
// what the paths cost without them.
//
// PostgreSQL is measured when TARVELUNE_TEST_PG_HOST and TARVELUNE_TEST_PG_PORT
// name a server (scripts/test-postgres.sh).
#include "common/session/ContextoOperacao.h"
#include "notes/emissao/ConteudoNota.h"
#include "platform/db/Database.h"
#include "support/BenchSupport.h"
#include "support/VendaExemplo.h"
#include "transactions/document/DocumentoTransacao.h"
#include "transactions/sales/GravacaoTransacao.h"
#include "transactions/sales/LeituraTransacao.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QTemporaryDir>
#include <QTextStream>

#include <sqlite3.h>

#include <set>

using namespace tarvelune;
using namespace tarvelune::transacoes;
using bench::mediana;
using bench::ms;

namespace {

// Item lines of the sale saved in each run; the read-back checks expect this count, and the hand
// path's row count is built on it.
constexpr int kLinhas = 100;

QString f(double v)
{
    return QString::number(v, 'f', 2);
}

// On failure, logs the engine's message with the first 300 characters of the statement, so the
// generated statements stay readable in the log.
bool executar(Database& db, const QString& texto)
{
    const DbResult r = db.exec(SqlStatement(texto));
    if (!r.ok)
        qWarning("bench_escala: %s\n  %s", qPrintable(r.description), qPrintable(texto.left(300)));
    return r.ok;
}

// Highest key of `tabela`, or 0 when it is empty; it relies on the key column being named after
// the table plus "ID". New rows are numbered after it.
qint64 maior(Database& db, const QString& tabela)
{
    return db.scalar(SqlStatement(QStringLiteral("SELECT COALESCE(MAX(%1ID), 0) FROM %1").arg(tabela))).toLongLong();
}

// INSERT INTO ... SELECT over the numbers 1..quantos (as "n.i"): the rows are
// made by the engine itself.
bool gerar(Database& db, qint64 quantos, const QString& insercao, const QString& selecao, const QString& onde = {})
{
    const bool sqlite = db.engine() == Dialect::Sqlite;
    // Both engines expose the numbers as n.i: SQLite through the recursive CTE prepended below,
    // PostgreSQL through generate_series. With quantos = 3 on SQLite the text becomes "WITH
    // RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3) INSERT ... SELECT ...
    // FROM n".
    const QString origem = sqlite ? QStringLiteral(" FROM n") : QStringLiteral(" FROM generate_series(1, %1) AS n(i)").arg(quantos);
    QString texto = insercao + QLatin1Char(' ') + selecao + origem + (onde.isEmpty() ? QString() : QStringLiteral(" WHERE ") + onde);
    if (sqlite)
        texto.prepend(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ")
                          .arg(quantos));
    return executar(db, texto);
}

// A day counted from 2020-01-01 (about a thousand sales a day).
QString dia(const Database& db, const QString& numero)
{
    // `numero` is an SQL expression, not a value. Callers pass a generated sale number divided by
    // 1000, and integer division on both engines groups the sales by day: sale 2500 gives day 2,
    // 2020-01-03.
    return db.engine() == Dialect::Sqlite ? QStringLiteral("date('2020-01-01', '+' || (%1) || ' days')").arg(numero)
                                          : QStringLiteral("(DATE '2020-01-01' + (%1)::integer)").arg(numero);
}

// Grows the demo to `total` generated sales; `feitas` of them are there.
bool crescer(Database& db, qint64 feitas, qint64 total)
{
    // Only the missing `k` sales are made, so growing from 1 000 to 100 000 adds 99 000 and keeps
    // the rows made earlier.
    const qint64 k = total - feitas;
    if (k <= 0)
        return true;
    // New keys start after each table's current maximum, so they clash neither with earlier growth
    // nor with the sales the timed paths saved.
    const qint64 t = maior(db, QStringLiteral("Transacao"));
    const qint64 l = maior(db, QStringLiteral("TransacaoProduto"));
    const qint64 p = maior(db, QStringLiteral("Lancamento"));
    const qint64 b = maior(db, QStringLiteral("LancamentoBaixas"));
    const qint64 nf = maior(db, QStringLiteral("NotaFiscal"));
    const qint64 s = maior(db, QStringLiteral("ProdutoSerie"));
    // `g` continues the numbering across sizes (feitas + n.i), so days, customers and the
    // every-fourth and every-tenth choices carry on from the previous size; `id` is the new
    // TransacaoID.
    const QString g = QStringLiteral("(%1 + n.i)").arg(feitas); // the sale's number among the generated ones
    const QString id = QStringLiteral("(%1 + n.i)").arg(t);
    const QString data = dia(db, g + QStringLiteral(" / 1000"));
    // Every insert runs inside one transaction, and any failure rolls back the whole growth step.
    if (!db.begin())
        return false;
    // Item lines map five numbers to each sale through (n.i + 4) / 5: 1 to 5 go to t + 1.
    // Installments group three numbers per sale through (n.i + 2) / 3, and NumeroParcela 1 + (n.i
    // + 2) % 3 gives 1, 2, 3. LancamentoID p + 3n.i - 2 settles each sale's first installment.
    // Customers are 1001 + g % 1000; a total for g = 3 is (100 + 3 * 7919 % 100000) / 100.0 =
    // 238.57. Notes are made only where g % 4 = 0, with g zero-padded to nine digits, and serials
    // only where g % 10 = 0.
    bool ok =
        gerar(db, k,
              QStringLiteral("INSERT INTO Transacao (TransacaoID, TipoTransacaoID, SituacaoID, SensoID, Data, NaturezaID, "
                             "CondicaoPagamentoID, TipoLancamentoID, PessoaID, CentroCustoID, UnidadeOperacionalID, "
                             "ValorTotalProdutos, ValorTotalIPI, ValorTotalICMS, TotalICMSSubst, ValorFrete, ValorSeguro, "
                             "ValorOutrasDespesas, ValorTotalServicos, ValorTotalTransacao, NotaFiscalTerceiro, "
                             "OutrasInformacoes, DataInclusao, UsuarioInclusao)"),
              QStringLiteral("SELECT %1, 1, 1, 2, %2, 1, 10, 1, 1001 + %3 % 1000, 1, 7, (100 + %3 % 1000 * 7919 % 100000) / 100.0, "
                             "0, 0, 0, 0, 0, 0, 0, (100 + %3 % 1000 * 7919 % 100000) / 100.0, 0, '.', %2, 2")
                  .arg(id, data, g))
        && gerar(db, k * 5,
                 QStringLiteral("INSERT INTO TransacaoProduto (TransacaoProdutoID, TransacaoID, ProdutoID, "
                                "UnidadeOperacionalID, CentroCustoID, ValorUnitario, Quantidade, ValorItemOriginal, "
                                "ValorAliquotaICMS, ValorICMS, ValorAliquotaIPI, ValorIPI)"),
                 QStringLiteral("SELECT %1 + n.i, %2 + (n.i + 4) / 5, 1 + n.i % 100, 7, 1, 10.5, 2, 21, 18, 3.78, 0, 0")
                     .arg(l)
                     .arg(t))
        && gerar(db, k * 3,
                 QStringLiteral("INSERT INTO Lancamento (LancamentoID, TransacaoID, UnidadeOperacionalID, CentroCustoID, "
                                "CondicaoPagamentoID, SituacaoID, SensoLancamentoID, TipoLancamentoID, PlanoContaID, "
                                "PessoaID, DataEmissao, DataVencimento, ValorOriginal, ValorOriginalSaldo, NumeroParcela, "
                                "Descricao)"),
                 QStringLiteral("SELECT %1 + n.i, %2 + (n.i + 2) / 3, 7, 1, 10, 5, 1, 1, 1, 50, %3, %3, 35, 35, "
                                "1 + (n.i + 2) % 3, 'Parcela'")
                     .arg(p)
                     .arg(t)
                     .arg(dia(db, QStringLiteral("(%1 + (n.i + 2) / 3) / 1000").arg(feitas))))
        && gerar(db, k,
                 QStringLiteral("INSERT INTO LancamentoBaixas (LancamentoBaixasID, LancamentoID, TipoLancamentoID, "
                                "Descricao, ValorOriginalBaixa, ValorTotalBaixa, DataBaixa)"),
                 QStringLiteral("SELECT %1 + n.i, %2 + 3 * n.i - 2, 1, 'Baixa', 35, 35, %3")
                     .arg(b)
                     .arg(p)
                     .arg(data))
        && gerar(db, k,
                 QStringLiteral("INSERT INTO NotaFiscal (NotaFiscalID, TransacaoID, NumeroNota, DataEmissao, "
                                "UnidadeOperacionalID)"),
                 QStringLiteral("SELECT %1 + n.i, %2, %3, %4, 7")
                     .arg(nf)
                     .arg(id,
                          db.engine() == Dialect::Sqlite ? QStringLiteral("substr('000000000' || %1, -9, 9)").arg(g)
                                                         : QStringLiteral("lpad((%1)::text, 9, '0')").arg(g),
                          data),
                 QStringLiteral("%1 % 4 = 0").arg(g))
        && gerar(db, k,
                 QStringLiteral("INSERT INTO ProdutoSerie (ProdutoSerieID, ProdutoID, TransacaoID, PessoaID, NumeroSerie, "
                                "DataVenda)"),
                 QStringLiteral("SELECT %1 + n.i, 1 + n.i % 100, %2, 50, 'S' || %3, %4").arg(s).arg(id, g, data),
                 QStringLiteral("%1 % 10 = 0").arg(g));
    // A failed commit is rolled back as well, so the caller never gets a half-grown base.
    if (!ok || !db.commit()) {
        db.rollback();
        return false;
    }
    // The server gathers its statistics by itself after such a load; SQLite
    // is left as the program finds it (no statistics).
    if (db.engine() == Dialect::PostgreSql)
        executar(db, QStringLiteral("ANALYZE"));
    return true;
}

// The indexes the sale's reads by a parent key use.
const QStringList kIndicesDaVenda{
    QStringLiteral("IDX_TransacaoProduto_TransacaoID"), QStringLiteral("IDX_TransacaoServico_TransacaoID"),
    QStringLiteral("IDX_Lancamento_TransacaoID"), QStringLiteral("IDX_Lancamento_LancamentoComissaoID"),
    QStringLiteral("IDX_LancamentoBaixas_LancamentoID"), QStringLiteral("IDX_ProdutoSerie_TransacaoID"),
    QStringLiteral("IDX_EstoqueTerceiro_TransacaoID"), QStringLiteral("IDX_RPS_TransacaoID"),
    QStringLiteral("IDX_RelatorioMovimento_TransacaoID"), QStringLiteral("IDX_Transacao_Unificada")};

// Prepares the sale's registers for kLinhas lines, then adds customers 1001 to 2000, the range
// that the generated sales' 1001 + g % 1000 falls in.
bool cadastros(Database& db)
{
    if (!bench::prepararCadastrosVenda(db, kLinhas))
        return false;
    return gerar(db, 1000,
                 QStringLiteral("INSERT INTO Pessoa (PessoaID, TipoPessoaID, Nome, CpfCnpj, UnidadeOperacionalID)"),
                 QStringLiteral("SELECT 1000 + n.i, 2, 'Cliente ' || n.i, '%1', 7").arg(QStringLiteral("00000000000191")));
}

// The statements SQLite ran (their texts with "?") while a path ran.
struct Registro {
    // Distinct statement texts, in the order they were first seen.
    QStringList textos;
    // For each entry in `textos` at the same index, the text with its values bound, which is what
    // PostgreSQL is asked to explain.
    QStringList expandidos;
    std::set<QString> vistos;
};

// Trace callback for SQLITE_TRACE_STMT: `p` is the statement. Only SELECT, UPDATE and DELETE are
// kept, so inserts and transaction statements never appear among the plans, and each distinct text
// is recorded once.
int anotar(unsigned, void* contexto, void* p, void*)
{
    auto* registro = static_cast<Registro*>(contexto);
    auto* comando = static_cast<sqlite3_stmt*>(p);
    const QString texto = QString::fromUtf8(sqlite3_sql(comando));
    if (!texto.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive)
        && !texto.startsWith(QLatin1String("UPDATE"), Qt::CaseInsensitive)
        && !texto.startsWith(QLatin1String("DELETE"), Qt::CaseInsensitive))
        return 0;
    if (registro->vistos.insert(texto).second) {
        registro->textos << texto;
        char* expandido = sqlite3_expanded_sql(comando);
        // sqlite3_expanded_sql may return null; an empty string then keeps both lists aligned.
        registro->expandidos << QString::fromUtf8(expandido ? expandido : "");
        sqlite3_free(expandido);
    }
    return 0;
}

// Takes the sqlite3 connection out of the Qt driver's handle; returns null when the handle is
// invalid, and callers then skip the tracing.
sqlite3* conexaoSqlite(Database& db)
{
    const QVariant handle = db.handle().driver()->handle();
    return handle.isValid() ? *static_cast<sqlite3* const*>(handle.data()) : nullptr;
}

struct Medidas {
    // One list per path, with one time in milliseconds added per run.
    QList<double> gravar, lerRegras, gravarMao, lerMao, abrir, imprimir, emitir;
};

// One run of every path; false when one failed.
bool umaVez(Database& db, bench::GravacaoAMao& gravacao, bench::LeituraAMao& leitura, Medidas& m, QTextStream& out)
{
    // gravarTransacao takes `t` by reference, and every later step finds the sale by
    // t.cabecalho.id after that call, so the rule save must come first. The hand path then saves
    // the same `t` as a sale of its own.
    const ContextoOperacao contexto = bench::contextoExemplo(db);
    Transacao t = bench::vendaExemplo(kLinhas);
    QElapsedTimer relogio;
    relogio.start();
    const Resultado r = gravarTransacao(contexto, t);
    m.gravar << ms(relogio);
    if (!r.ok()) {
        out << "save failed: " << r.mensagem << "\n";
        return false;
    }
    relogio.restart();
    const Lido<std::optional<Transacao>> lida = lerTransacao(db, t.cabecalho.id);
    m.lerRegras << ms(relogio);
    // The read back counts only if it returns the sale with all kLinhas item lines.
    if (!lida || !lida->has_value() || (*lida)->itens.size() != kLinhas)
        return false;

    relogio.restart();
    const qint64 id = gravacao.gravar(t);
    m.gravarMao << ms(relogio);
    relogio.restart();
    // With no key from the hand save, -1 makes the count check below fail.
    const int lidas = id > 0 ? leitura.ler(id) : -1;
    m.lerMao << ms(relogio);
    // The hand read counts one header row, one row per item line and one per installment: 1 + 100
    // + installments.
    if (lidas != 1 + kLinhas + int(t.parcelas.size())) {
        out << "the hand path failed\n";
        return false;
    }

    relogio.restart();
    const Lido<std::optional<Transacao>> aberta = carregarTransacao(contexto, t.cabecalho.id, TipoTransacao::Venda);
    m.abrir << ms(relogio);
    if (!aberta || !aberta->has_value())
        return false;

    relogio.restart();
    DocumentoTransacao documento;
    const Resultado impresso = gerarDocumentoTransacao(contexto, t.cabecalho.id, QStringLiteral("Vendas"), documento);
    m.imprimir << ms(relogio);
    if (!impresso.ok()) {
        out << "print failed: " << impresso.mensagem << "\n";
        return false;
    }

    relogio.restart();
    // The clock covers reading the emission settings as well as building the content, as both are
    // needed for a note.
    const Lido<notas::ConfiguracaoEmissao> configuracao = notas::lerConfiguracaoEmissao(db, contexto);
    const Lido<notas::ConteudoNota> conteudo =
        configuracao ? notas::montarConteudoNota(db, contexto, *configuracao, t.cabecalho.id,
                                                 notas::tipoNotaDaTransacao(configuracao->notaUnificada, 1),
                                                 QStringLiteral("000000001"))
                     : Lido<notas::ConteudoNota>::falha(configuracao.erro());
    m.emitir << ms(relogio);
    if (!conteudo) {
        out << "note content failed: " << conteudo.erro() << "\n";
        return false;
    }
    return true;
}

// For each recorded statement, prints its text with the driver's ":N" places shown as "?", then
// its plan. On SQLite the detail column of EXPLAIN QUERY PLAN is column 3; PostgreSQL returns its
// plan in column 0, from the text with values bound.
void planos(Database& db, const Registro& registro, QTextStream& out)
{
    const bool sqlite = db.engine() == Dialect::Sqlite;
    for (qsizetype i = 0; i < registro.textos.size(); ++i) {
        out << "\n```\n" << QString(registro.textos.at(i)).replace(QRegularExpression(QStringLiteral(":\\d+")), QStringLiteral("?")) << "\n";
        // The engine holds the driver's named places (":0"): asked again with
        // "?" and no values (Null), the plan is the one chosen when prepared.
        QString texto = registro.textos.at(i);
        static const QRegularExpression lugar(QStringLiteral(":\\d+"));
        // One Null is bound per place: "WHERE TransacaoID = :0 AND UnidadeOperacionalID = :1" gets
        // two.
        const qsizetype lugares = texto.count(lugar);
        texto.replace(lugar, QStringLiteral("?"));
        Rows passos = sqlite ? db.query(SqlStatement(QStringLiteral("EXPLAIN QUERY PLAN ") + texto,
                                                     QVariantList(lugares, QVariant())))
                             : db.query(SqlStatement(QStringLiteral("EXPLAIN ") + registro.expandidos.at(i)));
        while (passos.next())
            out << "  " << passos.value(sqlite ? 3 : 0).toString() << "\n";
        if (!passos.ok())
            out << "  (" << passos.error() << ")\n";
        out << "```\n";
    }
}

// Grows the base through `tamanhos` in order, each size reusing what the previous one built:
// `feitas` counts only generated sales, not those the runs saved. The plans are printed once,
// after the largest size, from `registro`, which only the SQLite run fills; the PostgreSQL run
// explains those same statements.
void medir(const QString& motor, Database& db, const QList<qint64>& tamanhos, int execucoes, bool comPlanos,
           bool semIndices, const Registro& registro, QTextStream& out)
{
    // A DROP that fails is logged by executar and ignored.
    if (semIndices)
        for (const QString& indice : kIndicesDaVenda)
            executar(db, QStringLiteral("DROP INDEX %1").arg(indice));
    if (!cadastros(db)) {
        out << motor << ": could not prepare the registers\n";
        return;
    }
    qint64 feitas = 0;
    for (const qint64 tamanho : tamanhos) {
        QElapsedTimer crescimento;
        crescimento.start();
        if (!crescer(db, feitas, tamanho)) {
            out << motor << ": could not grow to " << tamanho << " sales\n";
            return;
        }
        feitas = tamanho;
        out << motor << ", " << tamanho << " sales (grown in " << f(ms(crescimento) / 1000) << " s):\n";
        out.flush();
        // Fresh hand-path objects for each size, built on this database.
        bench::GravacaoAMao gravacao(db);
        bench::LeituraAMao leitura(db);
        Medidas m;
        for (int run = 0; run < execucoes; ++run)
            if (!umaVez(db, gravacao, leitura, m, out)) {
                out << motor << ": a path failed\n";
                return;
            }
        // Each ratio is the program's path over the hand path. Save+read adds the medians before
        // dividing: 12 + 3 ms against 10 + 2 ms gives 15 / 12 = 1.25.
        out << "  save " << f(mediana(m.gravar)) << " ms vs hand " << f(mediana(m.gravarMao)) << " ms ("
            << f(mediana(m.gravar) / mediana(m.gravarMao)) << "x); read back " << f(mediana(m.lerRegras))
            << " ms vs hand " << f(mediana(m.lerMao)) << " ms (" << f(mediana(m.lerRegras) / mediana(m.lerMao))
            << "x); save+read " << f((mediana(m.gravar) + mediana(m.lerRegras)) / (mediana(m.gravarMao) + mediana(m.lerMao)))
            << "x\n  open in the window " << f(mediana(m.abrir)) << " ms, print the document " << f(mediana(m.imprimir))
            << " ms, the note's content " << f(mediana(m.emitir)) << " ms (" << bench::carga() << ")\n";
        out.flush();
    }
    if (comPlanos) {
        out << "\n### " << motor << ", " << tamanhos.last() << " sales\n";
        planos(db, registro, out);
    }
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    const int execucoes = bench::execucoesPedidas(argc, argv, 7);
    // Options are read from the third argument on, after the run count.
    const QStringList opcoes = application.arguments().mid(2);
    QList<qint64> tamanhos{1000, 100000};
    if (opcoes.contains(QStringLiteral("grande")))
        tamanhos << 1000000;
    const bool comPlanos = opcoes.contains(QStringLiteral("planos"));
    const bool semIndices = opcoes.contains(QStringLiteral("sem-indices"));
    out << "sale of " << kLinhas << " item lines; demo sales of 5 lines, 3 installments; medians of " << execucoes
        << " runs\n";

    // Declared outside both blocks, so the PostgreSQL run can still explain the statements
    // recorded on SQLite.
    Registro registro;
    {
        QTemporaryDir pasta;
        Database db;
        if (!bench::criarBaseVazia(db, pasta.path())) {
            out << "could not create the SQLite database\n";
            return 1;
        }
        // The database is current only while it is measured, and is unset before the block
        // destroys it.
        Database::setCurrent(&db);
        if (comPlanos)
            if (sqlite3* conexao = conexaoSqlite(db))
                sqlite3_trace_v2(conexao, SQLITE_TRACE_STMT, anotar, &registro);
        medir(QStringLiteral("SQLite"), db, tamanhos, execucoes, comPlanos, semIndices, registro, out);
        // The trace is removed before the block closes the connection.
        if (sqlite3* conexao = conexaoSqlite(db))
            sqlite3_trace_v2(conexao, 0, nullptr, nullptr);
        Database::setCurrent(nullptr);
    }
    // The process id in the name keeps simultaneous runs on one server apart.
    const QString nome = QStringLiteral("bench_escala_%1").arg(QCoreApplication::applicationPid());
    {
        Database db;
        if (!bench::criarBaseVaziaPostgres(db, nome)) {
            out << "PostgreSQL: no server named (TARVELUNE_TEST_PG_HOST, TARVELUNE_TEST_PG_PORT), or it failed\n";
            // A missing server is not a failure: the SQLite figures stand and the exit code is 0.
            return 0;
        }
        Database::setCurrent(&db);
        medir(QStringLiteral("PostgreSQL"), db, tamanhos, execucoes, comPlanos, semIndices, registro, out);
        Database::setCurrent(nullptr);
    }
    // Called after the block has closed its connection to this database.
    bench::apagarBasePostgres(nome);
    return 0;
}
