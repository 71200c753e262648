// Saving and reading back a sale of 100 item lines and 12 installments, as
// the transaction rules do it (recalculation, checks, the unit of work, the
// fingerprint, the rows read whole), against the fair hand path: the same
// rows and columns (the program's own statements and computed values), each
// statement prepared once and kept, values bound and read by position, the
// keys taken in the transaction as the program takes them (support/
// VendaExemplo.h). Runs alternate between the two; the medians, their ratio
// and the machine's load are printed for SQLite and, when
// TARVELUNE_TEST_PG_HOST and TARVELUNE_TEST_PG_PORT name a server (see
// scripts/test-postgres.sh), for PostgreSQL.
//
//     bench_venda [runs]
#include "platform/db/Database.h"
#include "support/BenchSupport.h"
#include "support/VendaExemplo.h"
#include "transactions/sales/GravacaoTransacao.h"
#include "transactions/sales/LeituraTransacao.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

using namespace tarvelune;
using namespace tarvelune::transacoes;
using bench::mediana;
using bench::ms;

namespace {

constexpr int kLinhas = 100;
constexpr int kParcelas = bench::kParcelasExemplo;

struct Tempos {
    double gravar = -1;
    double ler = -1;
};

// The rules: save, then read the sale whole. `salva` keeps the sale as saved.
Tempos pelasRegras(Database& db, Transacao& salva)
{
    const ContextoOperacao contexto = bench::contextoExemplo(db);
    Transacao t = bench::vendaExemplo(kLinhas);
    Tempos tempos;
    QElapsedTimer relogio;
    relogio.start();
    const Resultado r = gravarTransacao(contexto, t);
    const double gravado = ms(relogio);
    relogio.restart();
    const Lido<std::optional<Transacao>> lida = lerTransacao(db, t.cabecalho.id);
    const double lido = ms(relogio);
    if (!r.ok() || !lida || !lida->has_value() || (*lida)->itens.size() != kLinhas
        || (*lida)->parcelas.size() != kParcelas)
        return tempos;
    salva = t;
    return {gravado, lido};
}

Tempos aMao(bench::GravacaoAMao& gravacao, bench::LeituraAMao& leitura, const Transacao& salva)
{
    QElapsedTimer relogio;
    relogio.start();
    const qint64 id = gravacao.gravar(salva);
    const double gravado = ms(relogio);
    relogio.restart();
    const int lidas = id > 0 ? leitura.ler(id) : -1;
    const double lido = ms(relogio);
    if (lidas != 1 + kLinhas + kParcelas)
        return {};
    return {gravado, lido};
}

QString f(double v)
{
    return QString::number(v, 'f', 2);
}

void medir(const QString& motor, Database& db, int execucoes, QTextStream& out)
{
    bench::GravacaoAMao gravacao(db);
    bench::LeituraAMao leitura(db);
    QList<double> gr, lr, gm, lm;
    Transacao salva;
    for (int run = 0; run < execucoes; ++run) {
        const Tempos regras = pelasRegras(db, salva);
        const Tempos mao = regras.gravar < 0 ? Tempos{} : aMao(gravacao, leitura, salva);
        if (regras.gravar < 0 || mao.gravar < 0) {
            out << motor << ": a save or a read failed\n";
            return;
        }
        gr << regras.gravar;
        lr << regras.ler;
        gm << mao.gravar;
        lm << mao.ler;
        out << motor << " run " << run + 1 << ": rules save " << f(regras.gravar) << " + read " << f(regras.ler)
            << " ms, by hand save " << f(mao.gravar) << " + read " << f(mao.ler) << " ms\n";
    }
    const double regras = mediana(gr) + mediana(lr);
    const double mao = mediana(gm) + mediana(lm);
    out << motor << " median of " << execucoes << ": rules save " << f(mediana(gr)) << " + read " << f(mediana(lr))
        << " = " << f(regras) << " ms; by hand save " << f(mediana(gm)) << " + read " << f(mediana(lm)) << " = "
        << f(mao) << " ms; save " << f(mediana(gr) / mediana(gm)) << "x, read " << f(mediana(lr) / mediana(lm))
        << "x, both " << f(regras / mao) << "x (" << bench::carga() << ")\n";
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    const int execucoes = bench::execucoesPedidas(argc, argv, 15);
    out << kLinhas << " item lines, " << kParcelas << " installments: save and read back\n";
    {
        QTemporaryDir pasta;
        Database db;
        if (!bench::criarBaseVazia(db, pasta.path()) || !bench::prepararCadastrosVenda(db, kLinhas)) {
            out << "could not create the SQLite database\n";
            return 1;
        }
        medir(QStringLiteral("SQLite"), db, execucoes, out);
    }
    const QString nome = QStringLiteral("bench_venda_%1").arg(QCoreApplication::applicationPid());
    {
        Database db;
        if (!bench::criarBaseVaziaPostgres(db, nome)) {
            out << "PostgreSQL: no server named (TARVELUNE_TEST_PG_HOST, TARVELUNE_TEST_PG_PORT), or it failed\n";
            return 0;
        }
        if (bench::prepararCadastrosVenda(db, kLinhas))
            medir(QStringLiteral("PostgreSQL"), db, execucoes, out);
        else
            out << "PostgreSQL: could not prepare the registers\n";
    }
    bench::apagarBasePostgres(nome);
    return 0;
}
