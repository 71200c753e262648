// Saving and reading back a sale of 100 item lines and 12 installments, as
// the transaction rules do it (recalculation, checks, the unit of work, the
// fingerprint, the rows read whole), against the same rows written by
// hand-written prepared statements in one transaction and read back by three
// plain queries. Both medians are printed for SQLite and, when
// TARVELUNE_TEST_PG_HOST and TARVELUNE_TEST_PG_PORT name a server (see
// scripts/test-postgres.sh), for PostgreSQL.
//
//     bench_venda [runs]
#include "common/sql/NullValues.h"
#include "platform/db/Database.h"
#include "support/BenchSupport.h"
#include "support/VendaExemplo.h"
#include "transactions/sales/GravacaoTransacao.h"
#include "transactions/sales/LeituraTransacao.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTextStream>

using namespace tarvelune;
using namespace tarvelune::transacoes;
using bench::mediana;
using bench::ms;

namespace {

constexpr int kLinhas = 100;
constexpr int kParcelas = bench::kParcelasExemplo;

// The rules: save, then read the sale whole.
double pelasRegras(Database& db)
{
    ContextoOperacao contexto;
    contexto.banco = &db;
    contexto.unidade = 7;
    contexto.usuario = 2;
    contexto.data = bench::kDataExemplo;
    contexto.permissao = PermissaoTela::Gravacao;
    Transacao t = bench::vendaExemplo(kLinhas);
    QElapsedTimer relogio;
    relogio.start();
    const Resultado r = gravarTransacao(contexto, t);
    const Lido<std::optional<Transacao>> lida = lerTransacao(db, t.cabecalho.id);
    const double tempo = ms(relogio);
    if (!r.ok() || !lida || !lida->has_value() || (*lida)->itens.size() != kLinhas
        || (*lida)->parcelas.size() != kParcelas)
        return -1;
    return tempo;
}

qint64 proximo(Database& db, const char* tabela)
{
    return gfNuloInteiro(db.scalar(SqlStatement(QStringLiteral("SELECT MAX(%1ID) FROM %1").arg(QLatin1String(tabela)))))
           + 1;
}

// The same rows by hand: prepared inserts in one transaction, then three
// plain queries.
double aMao(Database& db)
{
    const Transacao t = bench::vendaExemplo(kLinhas);
    QElapsedTimer relogio;
    relogio.start();
    QSqlDatabase h = db.handle();
    {
        Transaction transacao(db);
        const qint64 id = proximo(db, "Transacao");
        if (!bench::gravarVendaAMao(db, t, {id, proximo(db, "TransacaoProduto"), proximo(db, "Lancamento")}))
            return -1;
        if (!transacao.commit())
            return -1;
        int lidas = 0;
        for (const char* consulta :
             {"SELECT * FROM Transacao WHERE TransacaoID = ?", "SELECT * FROM TransacaoProduto WHERE TransacaoID = ? "
                                                               "ORDER BY TransacaoProdutoID",
              "SELECT * FROM Lancamento WHERE TransacaoID = ? ORDER BY DataVencimento, LancamentoID"}) {
            QSqlQuery q(h);
            q.prepare(QString::fromLatin1(consulta));
            q.addBindValue(id);
            if (!q.exec())
                return -1;
            while (q.next()) {
                for (int c = 0; c < q.record().count(); ++c)
                    q.value(c);
                ++lidas;
            }
        }
        if (lidas != 1 + kLinhas + kParcelas)
            return -1;
    }
    return ms(relogio);
}

void medir(const QString& motor, Database& db, int execucoes, QTextStream& out)
{
    QList<double> regras, mao;
    for (int run = 0; run < execucoes; ++run) {
        regras.append(pelasRegras(db));
        mao.append(aMao(db));
        out << motor << " run " << run + 1 << ": rules " << QString::number(regras.last(), 'f', 2) << " ms, by hand "
            << QString::number(mao.last(), 'f', 2) << " ms\n";
        if (regras.last() < 0 || mao.last() < 0) {
            out << motor << ": a save or a read failed\n";
            return;
        }
    }
    out << motor << " median of " << execucoes << ": rules " << QString::number(mediana(regras), 'f', 2)
        << " ms, by hand " << QString::number(mediana(mao), 'f', 2) << " ms ("
        << QString::number(mediana(regras) / mediana(mao), 'f', 2) << "x)\n";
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
