// The sales report over a large number of generated transactions (a year of
// sales, their keys in the order of their dates), in an SQLite file, each
// figure beside the fair hand query:
// - the window's default (the last 16 days, in the order of the transaction):
//   the time until the preview shows its first page, against the count and
//   the first page's rows read by hand (the report's own statement with a
//   LIMIT of one page, prepared, read by position);
// - the whole year: the first page, and the last page (every row read and
//   every sum added up), against one query with all the report's sums;
// and, when asked, until the whole year is written as PDF. Medians of the
// runs, their ratios and the machine's load. The rows are never held all at
// once: the peak memory of the process while the report runs is printed
// beside the memory before it.
//
//     bench_relatorio_vendas [runs] [transactions] [pdf]
//
// (1 000 000 transactions unless told; the PDF is written when the third
// argument is "pdf".)
#include "common/money/Dinheiro.h"
#include "common/sql/SomaExata.h"
#include "platform/db/Database.h"
#include "platform/printing/report/ReportDocument.h"
#include "platform/printing/report/ReportLayout.h"
#include "platform/printing/report/ReportPreview.h"
#include "platform/system/Workstation.h"
#include "reports/vendas/DocumentosVendas.h"
#include "reports/vendas/RelatorioVendas.h"
#include "support/BenchSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

using namespace tarvelune;
using namespace tarvelune::relatorios;
using bench::mediana;
using bench::ms;

namespace {

constexpr int kClientes = 1000;
const QDate kInicio(2024, 1, 1);

// One transaction and one prepared statement per table: the clients, the
// sales spread over a year in the order of their keys, as they are entered
// (every tenth with a hand-typed note number, every fourth with a note of its
// own) and their notes.
bool gerar(Database& db, int transacoes)
{
    QSqlDatabase h = db.handle();
    if (!db.begin())
        return false;
    bool ok = db.exec(SqlStatement("INSERT INTO CondicaoPagamento (CondicaoPagamentoID, Descricao, Entrada, "
                                   "QuantidadeParcelas, Periodo, DiasPrimeiraParcela, Juros, TipoLancamentoID, "
                                   "UnidadeOperacionalID) VALUES (10, '30/60/90', 0, 3, 30, 30, 0, 1, 7)"))
                  .ok;
    QSqlQuery pessoa(h);
    ok = ok && pessoa.prepare("INSERT INTO Pessoa (PessoaID, TipoPessoaID, Nome, CpfCnpj, IeRg, UnidadeOperacionalID) "
                              "VALUES (?, 2, ?, ?, ?, 7)");
    for (int i = 1; ok && i <= kClientes; ++i) {
        pessoa.addBindValue(1000 + i);
        pessoa.addBindValue(QStringLiteral("Cliente %1 Comércio Ltda").arg(i));
        pessoa.addBindValue(QStringLiteral("%1").arg(11222333000100LL + i * 97, 14, 10, QLatin1Char('0')));
        pessoa.addBindValue(QStringLiteral("IE-%1").arg(i));
        ok = pessoa.exec();
    }
    QSqlQuery venda(h);
    ok = ok && venda.prepare(
                  "INSERT INTO Transacao (TransacaoID, TipoTransacaoID, SituacaoID, SensoID, Data, CondicaoPagamentoID, "
                  "PessoaID, CentroCustoID, UnidadeOperacionalID, ValorTotalProdutos, ValorTotalIPI, ValorTotalICMS, "
                  "TotalICMSSubst, ValorFrete, ValorSeguro, ValorOutrasDespesas, ValorTotalServicos, "
                  "ValorTotalTransacao, NotaFiscalTerceiro, NumeroNotaManual, NumeroPedido) "
                  "VALUES (?, 1, 1, 2, ?, 10, ?, 1, 7, ?, ?, ?, 0, 0, 0, 0, 0, ?, 0, ?, ?)");
    QSqlQuery nota(h);
    ok = ok && nota.prepare("INSERT INTO NotaFiscal (NotaFiscalID, TransacaoID, NumeroNota, DataEmissao, "
                            "UnidadeOperacionalID) VALUES (?, ?, ?, ?, 7)");
    for (int i = 1; ok && i <= transacoes; ++i) {
        const QDate data = kInicio.addDays(int(qint64(i - 1) * 365 / transacoes));
        const Dinheiro produtos = Dinheiro::deCentavos(100 + (qint64(i) * 7919) % 1000000);
        const Dinheiro ipi = produtos.percentual(Quantidade::inteiro(10));
        const Dinheiro icms = produtos.percentual(Quantidade::inteiro(18));
        venda.addBindValue(i);
        venda.addBindValue(data);
        venda.addBindValue(1000 + 1 + i % kClientes);
        venda.addBindValue(produtos.paraVariant());
        venda.addBindValue(ipi.paraVariant());
        venda.addBindValue(icms.paraVariant());
        venda.addBindValue((produtos + ipi).paraVariant());
        venda.addBindValue(i % 10 == 0 ? QVariant(QString::number(i)) : QVariant(QMetaType(QMetaType::QString)));
        venda.addBindValue(i % 3 == 0 ? QVariant(QStringLiteral("P-%1").arg(i)) : QVariant(QMetaType(QMetaType::QString)));
        ok = venda.exec();
        if (ok && i % 4 == 0) {
            nota.addBindValue(i / 4);
            nota.addBindValue(i);
            nota.addBindValue(QStringLiteral("%1").arg(i / 4, 9, 10, QLatin1Char('0')));
            nota.addBindValue(data);
            ok = nota.exec();
        }
    }
    return ok && db.commit();
}

FiltroVendas filtroDoAno()
{
    FiltroVendas f;
    f.inicial = kInicio;
    f.final = kInicio.addDays(364);
    f.ordem = OrdemVendas::Data;
    return f;
}

// What the window opens with on the year's last day: the last 16 days, no
// order chosen (the transaction's).
FiltroVendas filtroPadrao()
{
    FiltroVendas f;
    f.final = kInicio.addDays(364);
    f.inicial = f.final.addDays(-15);
    f.ordem = OrdemVendas::Transacao;
    return f;
}

// A figure of the process's memory in MB: VmRSS (resident now) or VmHWM
// (the peak of the resident memory since the last reset).
double memoria(const QByteArray& campo)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& linha : status.readAll().split('\n')) {
        if (linha.startsWith(campo + ':'))
            return linha.mid(campo.size() + 1).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

// The peak is measured from here on.
void zerarPico()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

struct Medida {
    double escritas = -1;  // the selection counted
    double contadas = -1;  // the pages counted
    double primeira = -1; // the preview's first page drawn
    double ultima = -1;   // its last page drawn
    double pdf = -1;      // the whole document written as PDF
    int paginas = 0;
    qint64 linhas = 0;
    QString total;
};

Medida peloRelatorio(Database& db, const QString& pasta, bool comPdf, const FiltroVendas& filtro, bool ateUltima)
{
    Medida m;
    ContextoOperacao contexto;
    contexto.banco = &db;
    contexto.unidade = 7;
    contexto.data = kInicio;
    contexto.permissao = PermissaoTela::Gravacao;
    QElapsedTimer relogio;
    relogio.start();
    const Geracao g = gerarRelatorioVendas(contexto, filtro, {QStringLiteral("0,00"), QStringLiteral("0,00")});
    if (!g.ok() || !g.fonte)
        return m;
    m.escritas = ms(relogio);
    ReportDocument documento(desenhoSaidas());
    documento.setDataSource(g.fonte);
    documento.setTag(QStringLiteral("Relatório de Vendas"));
    ReportLayout paginas(documento.design(), documento.source(), QDateTime(kInicio, QTime(9, 0)));
    if (!paginas.paginate())
        return m;
    m.contadas = ms(relogio);
    {
        // The preview as the user sees it: page 1 laid out and drawn on opening.
        ReportPreview previa(paginas, &documento.source(), documento.tag());
        if (previa.pageImage().isNull())
            return m;
        m.primeira = ms(relogio);
        if (!ateUltima) {
            m.paginas = paginas.pageCount();
            m.linhas = paginas.rowCount();
            return m;
        }
        previa.showPage(previa.pageCount());
        m.ultima = ms(relogio);
        const std::optional<ReportPage> ultima = paginas.page(paginas.pageCount() - 1);
        // The last sum of the summary: the total of the notes.
        const QStringList textos = ultima ? ultima->texts() : QStringList();
        for (auto it = textos.crbegin(); it != textos.crend() && m.total.isEmpty(); ++it)
            m.total = it->trimmed();
    }
    m.paginas = paginas.pageCount();
    m.linhas = paginas.rowCount();
    if (comPdf) {
        relogio.restart();
        const QString arquivo = pasta + QStringLiteral("/vendas.pdf");
        if (writeReportPdf(paginas, arquivo))
            m.pdf = ms(relogio) + m.primeira;
        QFile::remove(arquivo);
    }
    return m;
}

// The floor of the last page: the year's selection counted and every sum
// the report shows added up by the engine, exactly, in one statement.
double aMao(Database& db, QString& total)
{
    QElapsedTimer relogio;
    relogio.start();
    const FiltroVendas f = filtroDoAno();
    QStringList somas;
    for (const char* coluna : {"ValorTotalProdutos", "ValorTotalICMS", "ValorTotalIPI", "ValorTotalTransacao",
                               "TotalICMSSubst", "ValorTotalServicos", "ValorFrete", "ValorSeguro", "ValorOutrasDespesas"})
        somas << somaDinheiroSQL(QStringLiteral("b.") + QLatin1String(coluna), db.engine());
    QSqlQuery q(db.handle());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT COUNT(*), %1 FROM Pessoa a, Transacao b "
                             "WHERE a.PessoaID = b.PessoaID AND b.SensoID = 2 AND "
                             "b.TipoTransacaoID = 1 AND b.UnidadeOperacionalID = 7 AND "
                             "b.Data >= ? AND b.Data < ?")
                  .arg(somas.join(QStringLiteral(", "))));
    q.addBindValue(f.inicial);
    q.addBindValue(f.final.addDays(1));
    if (!q.exec() || !q.next())
        return -1;
    total = somaDinheiroLida(q.value(4)).formatar();
    return ms(relogio);
}

// The floor of the first page: the selection counted and its first page's
// rows read, by the report's own statement with a LIMIT, read by position.
double primeiraAMao(Database& db, const FiltroVendas& f, int porPagina)
{
    ContextoOperacao contexto;
    contexto.banco = &db;
    contexto.unidade = 7;
    QElapsedTimer relogio;
    relogio.start();
    QSqlQuery contagem(db.handle());
    contagem.setForwardOnly(true);
    contagem.prepare(QStringLiteral("SELECT COUNT(*) FROM Pessoa a, Transacao b WHERE a.PessoaID = b.PessoaID "
                                    "AND +b.SensoID = 2 AND +b.TipoTransacaoID = 1 AND +b.UnidadeOperacionalID = 7 "
                                    "AND b.Data >= ? AND b.Data < ?"));
    contagem.addBindValue(f.inicial);
    contagem.addBindValue(f.final.addDays(1));
    if (!contagem.exec() || !contagem.next() || contagem.value(0).toLongLong() <= 0)
        return -1;
    const SqlStatement pagina = consultaVendas(contexto, f);
    QSqlQuery q(db.handle());
    q.setForwardOnly(true);
    q.prepare(pagina.text + QStringLiteral(" LIMIT %1").arg(porPagina));
    for (const QVariant& v : pagina.values)
        q.addBindValue(v);
    if (!q.exec())
        return -1;
    int linhas = 0;
    while (q.next()) {
        for (int c = 0; c < 22; ++c)
            q.value(c);
        ++linhas;
    }
    return linhas > 0 ? ms(relogio) : -1;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTextStream out(stdout);
    const int execucoes = bench::execucoesPedidas(argc, argv, 3);
    const int transacoes = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 1000000;
    const bool comPdf = argc > 3 && QByteArray(argv[3]) == "pdf";

    QTemporaryDir pasta;
    Database db;
    if (!bench::criarBaseVazia(db, pasta.path())) {
        out << "could not create the SQLite database\n";
        return 1;
    }
    Database::setCurrent(&db);
    QElapsedTimer geracao;
    geracao.start();
    if (!gerar(db, transacoes)) {
        out << "could not generate the transactions\n";
        return 1;
    }
    out << transacoes << " transactions generated in " << QString::number(ms(geracao) / 1000.0, 'f', 1) << " s; "
        << "SQLite file " << QFileInfo(pasta.filePath(QStringLiteral("Tarvelune.db"))).size() / (1024 * 1024)
        << " MB\n";
    out.flush();

    {
        // How the engine reads the report's rows: they stream in their order
        // when no step sorts them all first.
        ContextoOperacao contexto;
        contexto.banco = &db;
        contexto.unidade = 7;
        SqlStatement plano = consultaVendas(contexto, filtroDoAno());
        plano.text.prepend(QStringLiteral("EXPLAIN QUERY PLAN "));
        Rows passos = db.query(plano);
        out << "plan of the report's statement:\n";
        while (passos.next())
            out << "  " << passos.value(3).toString() << "\n";
    }
    QList<double> escritas, contadas, primeiras, ultimas, pdfs, maos, padroes, padroesMao;
    double pico = 0;
    const double antes = memoria("VmRSS");
    for (int run = 0; run < execucoes; ++run) {
        zerarPico();
        const Medida padrao = peloRelatorio(db, pasta.path(), false, filtroPadrao(), false);
        if (padrao.primeira < 0) {
            out << "run " << run + 1 << ": the default report failed\n";
            return 1;
        }
        padroes.append(padrao.primeira);
        padroesMao.append(primeiraAMao(db, filtroPadrao(), int((padrao.linhas + padrao.paginas - 1) / padrao.paginas)));
        out << "run " << run + 1 << ", the window's default (16 days, " << padrao.linhas << " rows, " << padrao.paginas
            << " pages): first page " << QString::number(padrao.primeira, 'f', 1) << " ms; count + page 1 by hand "
            << QString::number(padroesMao.last(), 'f', 1) << " ms\n";
        const Medida m = peloRelatorio(db, pasta.path(), comPdf, filtroDoAno(), true);
        pico = std::max(pico, memoria("VmHWM"));
        QString total;
        maos.append(aMao(db, total));
        if (m.primeira < 0 || maos.last() < 0) {
            out << "run " << run + 1 << ": the report or the query failed\n";
            return 1;
        }
        escritas.append(m.escritas);
        contadas.append(m.contadas - m.escritas);
        primeiras.append(m.primeira);
        ultimas.append(m.ultima);
        if (comPdf)
            pdfs.append(m.pdf);
        out << "run " << run + 1 << ": " << m.linhas << " rows, " << m.paginas << " pages; selection counted "
            << QString::number(m.escritas / 1000.0, 'f', 2) << " s, pages counted "
            << QString::number((m.contadas - m.escritas) / 1000.0, 'f', 2) << " s, first page "
            << QString::number(m.primeira / 1000.0, 'f', 2) << " s, last page "
            << QString::number(m.ultima / 1000.0, 'f', 2) << " s";
        if (comPdf)
            out << ", PDF " << QString::number(m.pdf / 1000.0, 'f', 2) << " s";
        out << "; aggregate query " << QString::number(maos.last(), 'f', 1) << " ms; report total " << m.total
            << ", query total " << total << "\n";
        out.flush();
    }
    out << "median of " << execucoes << ", the window's default: first page "
        << QString::number(mediana(padroes), 'f', 1) << " ms, count + page 1 by hand "
        << QString::number(mediana(padroesMao), 'f', 1) << " ms ("
        << QString::number(mediana(padroes) / mediana(padroesMao), 'f', 2) << "x)\n";
    out << "median of " << execucoes << ", the year: selection counted " << QString::number(mediana(escritas) / 1000.0, 'f', 2)
        << " s, pages counted " << QString::number(mediana(contadas) / 1000.0, 'f', 2) << " s, first page "
        << QString::number(mediana(primeiras) / 1000.0, 'f', 2)
        << " s, last page " << QString::number(mediana(ultimas) / 1000.0, 'f', 2) << " s";
    if (comPdf)
        out << ", whole PDF " << QString::number(mediana(pdfs) / 1000.0, 'f', 2) << " s";
    out << ", all-sums query " << QString::number(mediana(maos), 'f', 1) << " ms ("
        << QString::number(mediana(ultimas) / mediana(maos), 'f', 2) << "x to the last page; "
        << bench::carga() << ")\n";
    out << "resident memory before the report " << QString::number(antes, 'f', 0) << " MB, peak while it ran "
        << QString::number(pico, 'f', 0) << " MB\n";
    return 0;
}
