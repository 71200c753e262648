// Eight workstations saving sales at once on one PostgreSQL database: eight
// processes of this program save 200 sales each through the transaction rules
// (recalculation, checks, the unit of work with its retries on a taken
// identifier), all started together. Afterwards every sale must be there
// exactly once, with its lines and installments, and no identifier twice.
// Beside it, the fair hand path (support/VendaExemplo.h) in eight processes:
// the same rows and columns (a sale the rules saved first, written again by
// the program's own statements, prepared once, the lines as one multi-row
// INSERT), the keys taken as the program must take them (the tables' locks,
// then the highest + 1, in the transaction): the throughput the rules are
// compared with.
//
//     bench_venda_concorrente [processes] [sales per process]
//
// Needs TARVELUNE_TEST_PG_HOST and TARVELUNE_TEST_PG_PORT (scripts/test-postgres.sh).
#include "common/sql/NullValues.h"
#include "platform/db/Database.h"
#include "support/BenchSupport.h"
#include "support/VendaExemplo.h"
#include "transactions/sales/GravacaoTransacao.h"
#include "transactions/sales/LeituraTransacao.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTextStream>

using namespace tarvelune;
using namespace tarvelune::transacoes;

namespace {

constexpr int kLinhas = 10;
const QString kModoFilho = QStringLiteral("--filho");

// One workstation: `vendas` sales saved by the rules or by the bare loop.
// Prints how many were saved; the exit code is 0 when all were.
int filho(const QString& base, const QString& modo, int /*estacao*/, int vendas)
{
    QTextStream out(stdout);
    Database db;
    if (!bench::abrirBasePostgres(db, base)) {
        out << "0 could not open the database\n";
        return 2;
    }
    const ContextoOperacao contexto = bench::contextoExemplo(db);
    int gravadas = 0;
    QString erro;
    // The hand path writes again the sale the rules saved first (the lowest key).
    std::optional<Transacao> modelo;
    bench::GravacaoAMao gravacao(db);
    if (modo != QLatin1String("regras")) {
        const Lido<std::optional<Transacao>> lida =
            lerTransacao(db, gfNuloInteiro(db.scalar(SqlStatement("SELECT MIN(TransacaoID) FROM Transacao"))));
        if (!lida || !lida->has_value()) {
            out << "0 could not read the model sale\n";
            return 2;
        }
        modelo = **lida;
    }
    for (int n = 0; n < vendas; ++n) {
        Transacao venda = bench::vendaExemplo(kLinhas);
        if (modo == QLatin1String("regras")) {
            const Resultado r = gravarTransacao(contexto, venda);
            if (!r.ok()) {
                erro = r.mensagem;
                continue;
            }
        } else if (gravacao.gravar(*modelo) == 0) {
            erro = QStringLiteral("a hand-written insert failed");
            continue;
        }
        ++gravadas;
    }
    out << gravadas << (erro.isEmpty() ? QString() : QStringLiteral(" last error: ") + erro) << "\n";
    return gravadas == vendas ? 0 : 1;
}

struct Rodada {
    double ms = 0;
    int gravadas = 0;
    QStringList erros;
};

// All processes started, then all waited for; the time runs from the first
// start to the last exit.
Rodada rodada(const QString& base, const QString& modo, int processos, int vendas)
{
    Rodada resultado;
    QList<QProcess*> filhos;
    QElapsedTimer relogio;
    relogio.start();
    for (int k = 0; k < processos; ++k) {
        auto* p = new QProcess;
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QCoreApplication::applicationFilePath(),
                 {kModoFilho, base, modo, QString::number(k), QString::number(vendas)});
        filhos << p;
    }
    for (QProcess* p : filhos) {
        p->waitForFinished(-1);
        const QString saida = QString::fromLocal8Bit(p->readAllStandardOutput()).trimmed();
        resultado.gravadas += saida.section(QLatin1Char(' '), 0, 0).toInt();
        if (p->exitCode() != 0)
            resultado.erros << saida;
        delete p;
    }
    resultado.ms = bench::ms(relogio);
    return resultado;
}

qint64 contar(Database& db, const QString& consulta)
{
    return gfNuloInteiro(db.scalar(SqlStatement(consulta)));
}

// What the database holds after the rules' round: each sale once, whole.
bool conferir(Database& db, int esperadas, QTextStream& out)
{
    const qint64 vendas = contar(db, QStringLiteral("SELECT COUNT(*) FROM Transacao"));
    const qint64 linhas = contar(db, QStringLiteral("SELECT COUNT(*) FROM TransacaoProduto"));
    const qint64 parcelas = contar(db, QStringLiteral("SELECT COUNT(*) FROM Lancamento WHERE TransacaoID IS NOT NULL"));
    const qint64 incompletas = contar(
        db, QStringLiteral("SELECT COUNT(*) FROM Transacao t WHERE (SELECT COUNT(*) FROM TransacaoProduto p "
                           "WHERE p.TransacaoID = t.TransacaoID) <> %1 OR (SELECT COUNT(*) FROM Lancamento l "
                           "WHERE l.TransacaoID = t.TransacaoID) <> %2")
                .arg(kLinhas)
                .arg(bench::kParcelasExemplo));
    const qint64 repetidas = contar(
        db, QStringLiteral("SELECT COUNT(*) FROM (SELECT TransacaoID FROM Transacao GROUP BY TransacaoID "
                           "HAVING COUNT(*) > 1) r"));
    out << "  in the database: " << vendas << " sales, " << linhas << " item lines, " << parcelas
        << " installments; lost " << (esperadas - vendas) << ", incomplete " << incompletas << ", repeated keys "
        << repetidas << "\n";
    return vendas == esperadas && incompletas == 0 && repetidas == 0
           && linhas == qint64(esperadas) * kLinhas && parcelas == qint64(esperadas) * bench::kParcelasExemplo;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList argumentos = application.arguments();
    if (argumentos.size() == 6 && argumentos.at(1) == kModoFilho)
        return filho(argumentos.at(2), argumentos.at(3), argumentos.at(4).toInt(), argumentos.at(5).toInt());

    QTextStream out(stdout);
    const int processos = argumentos.size() > 1 ? argumentos.at(1).toInt() : 8;
    const int vendas = argumentos.size() > 2 ? argumentos.at(2).toInt() : 200;
    const int total = processos * vendas;
    out << processos << " processes saving " << vendas << " sales each (" << kLinhas << " item lines, "
        << bench::kParcelasExemplo << " installments) on PostgreSQL\n";
    out.flush();

    bool certo = true;
    double regras = 0;
    double mao = 0;
    for (const QString& modo : {QStringLiteral("regras"), QStringLiteral("mao")}) {
        const QString nome = QStringLiteral("bench_concorrente_%1_%2").arg(QCoreApplication::applicationPid()).arg(modo);
        Database db;
        if (!bench::criarBaseVaziaPostgres(db, nome)) {
            out << "PostgreSQL: no server named (TARVELUNE_TEST_PG_HOST, TARVELUNE_TEST_PG_PORT), or it failed\n";
            return 0;
        }
        if (!bench::prepararCadastrosVenda(db, kLinhas)) {
            out << "could not prepare the registers\n";
            bench::apagarBasePostgres(nome);
            return 1;
        }
        const bool aMao = modo != QLatin1String("regras");
        if (aMao) {
            // The model of the hand path, saved by the rules.
            const ContextoOperacao contexto = bench::contextoExemplo(db);
            Transacao modelo = bench::vendaExemplo(kLinhas);
            if (!gravarTransacao(contexto, modelo).ok()) {
                out << "could not save the model sale\n";
                bench::apagarBasePostgres(nome);
                return 1;
            }
        }
        const Rodada r = rodada(nome, modo, processos, vendas);
        const double porSegundo = r.ms > 0 ? total / (r.ms / 1000.0) : 0;
        out << (aMao ? "by hand:" : "rules:  ") << " " << r.gravadas << " of " << total << " saved in "
            << QString::number(r.ms, 'f', 0) << " ms, " << QString::number(porSegundo, 'f', 1) << " sales/s ("
            << bench::carga() << ")\n";
        for (const QString& erro : r.erros)
            out << "  a process ended with: " << erro << "\n";
        certo = conferir(db, total + (aMao ? 1 : 0), out) && r.erros.isEmpty() && certo;
        (modo == QLatin1String("regras") ? regras : mao) = porSegundo;
        db.close();
        bench::apagarBasePostgres(nome);
        out.flush();
    }
    out << "rules' throughput is " << QString::number(mao > 0 ? regras / mao : 0, 'f', 2)
        << " of the hand path's\n";
    return certo ? 0 : 1;
}
