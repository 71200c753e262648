// The IBGE codes of the cities at the program's start (completarCodigosIBGE):
// what it costs when every city has its code (a count), when one city the
// national list does not know has none (the list read and matched at every
// start), and when 500 cities without a code get theirs in one document.
// Prints the median of each.
//
//     bench_codigos_ibge [runs]
#include "common/sql/NullValues.h"
#include "nfe/localidades/CodigoMunicipio.h"
#include "platform/db/Database.h"
#include "support/BenchSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

using namespace tarvelune;
using bench::mediana;
using bench::ms;

namespace {

// Runs one statement with its values and keeps only whether it succeeded; the error text is
// dropped, so the callers can only stop or go on.
bool executar(Database& banco, const QString& texto, const QVariantList& valores = {})
{
    return banco.exec(SqlStatement(texto, valores)).ok;
}

// Calls completarCodigosIBGE `execucoes` times, each after `antes` (when given) has reset the
// data, and returns the median of the calls in milliseconds, or -1 as soon as `antes` or a call
// fails; `dados` keeps the last run's r.id, which main prints as the number of cities that got
// their code.
double medir(Database& banco, int execucoes, const std::function<bool()>& antes, qint64& dados)
{
    QList<double> tempos;
    for (int i = 0; i < execucoes; ++i) {
        if (antes && !antes())
            return -1;
        QElapsedTimer relogio;
        relogio.start();
        // Only this call is timed; the reset done by `antes` stays outside the clock.
        const Resultado r = nfe::completarCodigosIBGE(banco);
        tempos.append(ms(relogio));
        if (!r.ok())
            return -1;
        dados = r.id;
    }
    return mediana(tempos);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const int execucoes = bench::execucoesPedidas(argc, argv, 9);
    QTemporaryDir pasta;
    Database banco;
    if (!bench::criarBaseVazia(banco, pasta.path())) {
        out << "a base vazia não pôde ser criada\n";
        return 1;
    }
    // A base that already has an SP state is reused; 0 stands for none, and state 90 is then
    // inserted and used instead.
    const qint64 estado = gfNuloInteiro(banco.scalar(SqlStatement("SELECT MIN(EstadoID) FROM Estado WHERE UF = 'SP'", {})));
    if (estado == 0 && !executar(banco, "INSERT INTO Estado (EstadoID, Nome, UF, PaisID, UnidadeOperacionalID) "
                                        "VALUES (90, 'São Paulo', 'SP', 1, 7)")) {
        out << "o estado não pôde ser criado\n";
        return 1;
    }
    const qint64 sp = estado == 0 ? 90 : estado;
    const QStringList nomes{"Campinas", "Santos", "Sorocaba", "Jundiaí", "Piracicaba"};
    // Makes 500 cities, IDs 100000 to 100499, with names cycling through the five in `nomes`: i =
    // 7 gives 7 % 5 = 2, Sorocaba.
    for (int i = 0; i < 500; ++i)
        if (!executar(banco, "INSERT INTO Cidade (CidadeID, Descricao, EstadoID, UnidadeOperacionalID) VALUES (?, ?, ?, 7)",
                      {100000 + i, nomes.at(i % nomes.size()), sp})) {
            out << "as cidades não puderam ser criadas\n";
            return 1;
        }
    // Counts every city in the base, not only the 500 made here.
    const qint64 cidades = gfNuloInteiro(banco.scalar(SqlStatement("SELECT COUNT(*) FROM Cidade", {})));
    qint64 dados = 0;
    // Emptying NFeCidade before each run takes every code away, so each run fills them all again.
    const double preencher = medir(banco, execucoes, [&] { return executar(banco, "DELETE FROM NFeCidade"); }, dados);
    out << QStringLiteral("%1 cidades sem código, %2 receberam o código: %3 ms\n").arg(cidades).arg(dados).arg(preencher, 0, 'f', 1);
    // Keeps only the cities that got a code, so the next measurement finds every city with one.
    executar(banco, "DELETE FROM Cidade WHERE CidadeID NOT IN (SELECT CidadeID FROM NFeCidade)");
    const double contagem = medir(banco, execucoes, {}, dados);
    out << QStringLiteral("todas as cidades com código (só a contagem): %1 ms\n").arg(contagem, 0, 'f', 2);
    // A city the list cannot match, so every following run reads and matches the list again; this
    // insert's result is not checked.
    executar(banco, "INSERT INTO Cidade (CidadeID, Descricao, EstadoID, UnidadeOperacionalID) VALUES (99999, 'Cidade Inventada', ?, 7)",
             {sp});
    const double desconhecida = medir(banco, execucoes, {}, dados);
    out << QStringLiteral("uma cidade que a lista não conhece (a lista lida a cada início): %1 ms\n").arg(desconhecida, 0, 'f', 1);
    out << QStringLiteral("carga: %1\n").arg(bench::carga());
    // The exit code is 1 when any of the three measurements returned -1.
    return preencher < 0 || contagem < 0 || desconhecida < 0 ? 1 : 0;
}
