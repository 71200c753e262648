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
constexpr int kParcelas = 12;
const QDate kData(2024, 3, 10);

bool executar(Database& db, const QString& texto, const QVariantList& valores = {})
{
    return db.exec(SqlStatement(texto, valores)).ok;
}

bool prepararCadastros(Database& db)
{
    bool ok = executar(db, "INSERT INTO UnidadeMedida (UnidadeMedidaID, Descricao, UnidadeOperacionalID) "
                           "VALUES (1, 'UN', 7)")
              && executar(db, "INSERT INTO Marca (MarcaID, Descricao, UnidadeOperacionalID) VALUES (1, 'Geral', 7)")
              && executar(db, "INSERT INTO Natureza (NaturezaID, Descricao, Codigo, SensoID, InfluenciaEstoque, "
                              "TipoNatureza, PlanoContaID, UnidadeOperacionalID) VALUES (1, 'Venda', '5102', 2, 1, 2, "
                              "1, 7)")
              && executar(db, "INSERT INTO Pessoa (PessoaID, Nome, UnidadeOperacionalID) VALUES (50, 'Cliente', 7)")
              && executar(db, "INSERT INTO PessoaCliente (PessoaID, UnidadeOperacionalID, CentroCustoID) "
                              "VALUES (50, 7, 1)")
              && executar(db, "INSERT INTO CondicaoPagamento (CondicaoPagamentoID, Descricao, Entrada, "
                              "QuantidadeParcelas, Periodo, DiasPrimeiraParcela, Juros, TipoJuros, TaxaJuros, "
                              "TipoLancamentoID, UnidadeOperacionalID) VALUES (10, '12x', 0, 12, 30, 30, 1, 'C', 1.99, "
                              "1, 7)");
    for (int i = 1; ok && i <= kLinhas; ++i)
        ok = executar(db, "INSERT INTO Produto (ProdutoID, Codigo, Descricao, UnidadeMedidaID, MarcaID, ValorReais, "
                          "ExibirSaida, DescontoBaseICMS, DescontoBaseIPI, UnidadeOperacionalID, CentroCustoID) "
                          "VALUES (?, ?, ?, 1, 1, 10, 1, 0, 0, 7, 1)",
                      {i, QStringLiteral("R%1").arg(i), QStringLiteral("Item %1").arg(i)});
    return ok;
}

Transacao venda()
{
    Transacao t;
    CabecalhoTransacao& c = t.cabecalho;
    c.data = kData;
    c.centroCusto = 1;
    c.natureza = 1;
    c.pessoa = 50;
    c.tipoLancamento = 1;
    c.condicaoPagamento = 10;
    for (int i = 1; i <= kLinhas; ++i) {
        LinhaItem l;
        l.produto = i;
        l.valorUnitario = Quantidade::de(1000000 + i * 12345, 5);
        l.quantidade = Quantidade::de(100 + i, 2);
        l.valorItemOriginal = Dinheiro::deCentavos(l.valorUnitario.comCasas(2).unidades());
        l.tributacao.aliquotaIPI = Quantidade::inteiro(10);
        l.tributacao.aliquotaICMS = Quantidade::inteiro(18);
        t.itens << l;
    }
    return t;
}

// The rules: save, then read the sale whole.
double pelasRegras(Database& db)
{
    ContextoOperacao contexto;
    contexto.banco = &db;
    contexto.unidade = 7;
    contexto.usuario = 2;
    contexto.data = kData;
    contexto.permissao = PermissaoTela::Gravacao;
    Transacao t = venda();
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
    const Transacao t = venda();
    QElapsedTimer relogio;
    relogio.start();
    QSqlDatabase h = db.handle();
    {
        Transaction transacao(db);
        const qint64 id = proximo(db, "Transacao");
        QSqlQuery cabecalho(h);
        cabecalho.prepare("INSERT INTO Transacao (TransacaoID, UnidadeOperacionalID, CentroCustoID, SituacaoID, "
                          "TipoTransacaoID, SensoID, Data, NaturezaID, CondicaoPagamentoID, TipoLancamentoID, "
                          "PessoaID, ValorTotalProdutos, ValorTotalIPI, ValorTotalICMS, ValorTotalTransacao, "
                          "OutrasInformacoes) VALUES (?, 7, 1, 1, 1, 2, ?, 1, 10, 1, 50, 0, 0, 0, 0, '.')");
        cabecalho.addBindValue(id);
        cabecalho.addBindValue(kData);
        if (!cabecalho.exec())
            return -1;
        QSqlQuery linha(h);
        linha.prepare("INSERT INTO TransacaoProduto (TransacaoProdutoID, TransacaoID, ProdutoID, UnidadeOperacionalID, "
                      "CentroCustoID, ValorUnitario, Quantidade, ValorAliquotaICMS, ValorICMS, ValorAliquotaIPI, "
                      "ValorIPI, ValorItemOriginal, ValorBaseCalculoICMS, ValorBaseCalculoIPI) "
                      "VALUES (?, ?, ?, 7, 1, ?, ?, 18, ?, 10, ?, ?, ?, ?)");
        qint64 idLinha = proximo(db, "TransacaoProduto");
        for (const LinhaItem& l : t.itens) {
            const Dinheiro bruto = l.subtotal();
            for (const QVariant& v : {QVariant(idLinha++), QVariant(id), QVariant(l.produto), l.valorUnitario.paraVariant(),
                                      l.quantidade.paraVariant(), bruto.percentual(Quantidade::inteiro(18)).paraVariant(),
                                      bruto.percentual(Quantidade::inteiro(10)).paraVariant(),
                                      l.valorItemOriginal.paraVariant(), bruto.paraVariant(), bruto.paraVariant()})
                linha.addBindValue(v);
            if (!linha.exec())
                return -1;
        }
        QSqlQuery parcela(h);
        parcela.prepare("INSERT INTO Lancamento (LancamentoID, UnidadeOperacionalID, CentroCustoID, "
                        "CondicaoPagamentoID, SituacaoID, SensoLancamentoID, TipoLancamentoID, PlanoContaID, PessoaID, "
                        "TransacaoID, DataEmissao, DataVencimento, ValorOriginal, ValorOriginalSaldo, NumeroParcela, "
                        "Descricao) VALUES (?, 7, 1, 10, 5, 1, 1, 1, 50, ?, ?, ?, ?, ?, ?, ?)");
        qint64 idParcela = proximo(db, "Lancamento");
        for (int n = 1; n <= kParcelas; ++n) {
            for (const QVariant& v : {QVariant(idParcela++), QVariant(id), QVariant(kData), QVariant(kData.addDays(30 * n)),
                                      QVariant(1000.0), QVariant(1000.0), QVariant(n),
                                      QVariant(QStringLiteral("Cliente - Transacao: %1").arg(id))})
                parcela.addBindValue(v);
            if (!parcela.exec())
                return -1;
        }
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
        if (!bench::criarBaseVazia(db, pasta.path()) || !prepararCadastros(db)) {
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
        if (prepararCadastros(db))
            medir(QStringLiteral("PostgreSQL"), db, execucoes, out);
        else
            out << "PostgreSQL: could not prepare the registers\n";
    }
    bench::apagarBasePostgres(nome);
    return 0;
}
