// Copying a price table of 100 000 prices into an empty table, against one
// hand-written INSERT ... SELECT that copies the same rows without looking
// for twins (the copy should stay within 3 times of it); and building the
// price list of 100 000 stock items into its model, against the raw query
// reading the same rows (within 2 times). Each figure is printed beside its
// raw one, run by run, then the medians.
#include "common/session/ContextoOperacao.h"
#include "common/sql/Statements.h"
#include "platform/db/Database.h"
#include "registers/prices/CopiaTabelaPreco.h"
#include "registers/prices/ListaPrecos.h"
#include "support/BenchSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

using namespace tarvelune;
using bench::mediana;
using bench::ms;

namespace {

// Count of stock items made, and of prices in table 1; the copy's count, the model's row count and
// the raw read are each checked against it.
constexpr int kLinhas = 100000;

// Builds the empty base, then, in one transaction, price groups 1 to 3 (1 is the source, 2 and 3
// the targets) and kLinhas items, each with one price in group 1; the first failed insert returns
// false with nothing committed.
bool criarBase(Database& database, const QString& pasta)
{
    if (!bench::criarBaseVazia(database, pasta))
        return false;
    Transaction transacao(database);
    for (int t = 1; t <= 3; ++t)
        if (!database.exec({QStringLiteral("INSERT INTO GrupoTabelaPreco (GrupoTabelaPrecoID, Descricao) VALUES (?, ?)"),
                            {t, QStringLiteral("Tabela %1").arg(t)}})
                 .ok)
            return false;
    for (int i = 1; i <= kLinhas; ++i) {
        // Description numbers come from i * 7919 % kLinhas, padded to six digits; 7919 shares no
        // factor with 100000, so each item gets a distinct number, e.g. i = 13 gives 102947 %
        // 100000 = 2947, "002947". Every third item is imported, the rest national.
        const DbResult item = database.exec(
            {QStringLiteral("INSERT INTO Produto (ProdutoID, Descricao, Codigo, ValorReais, Nacional, Importado, "
                            "UnidadeOperacionalID, CentroCustoID) VALUES (?, ?, ?, ?, ?, ?, 7, 1)"),
             {i, QStringLiteral("Item de estoque número %1").arg(i * 7919 % kLinhas, 6, 10, QLatin1Char('0')),
              QStringLiteral("R%1").arg(i), i * 0.37, i % 3 != 0 ? 1 : 0, i % 3 == 0 ? 1 : 0}});
        // Each price takes the item's own number as both TabelaPrecoID and ProdutoID, with
        // ServicoID 0.
        const DbResult preco = database.exec(
            {QStringLiteral("INSERT INTO TabelaPreco (TabelaPrecoID, GrupoTabelaPrecoID, ProdutoID, ServicoID, "
                            "ValorVenda) VALUES (?, 1, ?, 0, ?)"),
             {i, i, i * 0.35}});
        if (!item.ok || !preco.ok)
            return false;
    }
    return transacao.commit();
}

// One decimal for timings, e.g. 12.345 becomes "12.3".
QString fig(double valor)
{
    return QString::number(valor, 'f', 1);
}

// Removes every price of one group; succeeds also when the group is already empty.
bool esvaziar(Database& database, int tabela)
{
    return database.exec({QStringLiteral("DELETE FROM TabelaPreco WHERE GrupoTabelaPrecoID = ?"), {tabela}}).ok;
}

} // namespace

int main(int argc, char* argv[])
{
    // Set before QApplication is built, so the widgets' code runs without a display.
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication application(argc, argv);
    QTextStream out(stdout);
    const int execucoes = bench::execucoesPedidas(argc, argv, 5);

    QTemporaryDir pasta;
    Database database;
    if (!criarBase(database, pasta.path())) {
        out << "could not create the database\n";
        return 1;
    }
    // Unit 7 matches the items' UnidadeOperacionalID, and write permission is given to the context
    // that copiarTabela receives.
    Database::setCurrent(&database);
    ContextoOperacao contexto;
    contexto.banco = &database;
    contexto.unidade = 7;
    contexto.permissao = PermissaoTela::Gravacao;

    QList<double> copia, insertSelect, lista, consulta;
    for (int run = 0; run < execucoes; ++run) {
        // The program's copy into table 2, emptied before each run.
        if (!esvaziar(database, 2) || !esvaziar(database, 3))
            return 1;
        QElapsedTimer relogio;
        relogio.start();
        const precos::ResultadoCopia feita = precos::copiarTabela(1, 2, contexto);
        copia.append(ms(relogio));
        // A copy that fails or copies fewer rows is not timed against the raw statement.
        if (!feita.resultado.ok() || feita.copiadas != kLinhas) {
            out << "the copy failed\n";
            return 1;
        }
        // One hand-written statement copying the same rows into table 3.
        relogio.restart();
        {
            Transaction transacao(database);
            // The SELECT adds this number to each source TabelaPrecoID, so the copied rows' keys
            // are all offset by the same amount.
            const qint64 base = gfProximoID(database, QStringLiteral("TabelaPreco"));
            const DbResult feito = database.exec(
                {QStringLiteral("INSERT INTO TabelaPreco (TabelaPrecoID, GrupoTabelaPrecoID, ProdutoID, ServicoID, "
                                "ValorVenda) SELECT ? + TabelaPrecoID, 3, ProdutoID, ServicoID, ValorVenda "
                                "FROM TabelaPreco WHERE GrupoTabelaPrecoID = 1"),
                 {base}});
            // The commit is inside the timed block, and the braces end the Transaction before the
            // timer is read.
            if (!feito.ok || !transacao.commit()) {
                out << "the raw copy failed\n";
                return 1;
            }
        }
        insertSelect.append(ms(relogio));

        // The price list of every item into its model...
        precos::ModeloListaPrecos modelo;
        relogio.restart();
        // The model is built before the timer starts; only the load of the rows with the filter
        // {Produtos, true, true} is timed.
        if (!modelo.carregar(database, {precos::ClasseLista::Produtos, true, true}) || modelo.rowCount() != kLinhas) {
            out << "the price list failed\n";
            return 1;
        }
        lista.append(ms(relogio));
        // ...and the raw query reading the same rows.
        relogio.restart();
        // The same filter goes to the query, so both paths read the same rows; each row's six
        // columns are fetched so the raw path also pays for reading values.
        Rows rows = database.query(*precos::consultaListaPrecos({precos::ClasseLista::Produtos, true, true}));
        int lidas = 0;
        while (rows.next()) {
            for (int c = 0; c < 6; ++c)
                (void)rows.value(c);
            ++lidas;
        }
        consulta.append(ms(relogio));
        if (lidas != kLinhas)
            return 1;

        out << "run " << run + 1 << ": copy " << fig(copia.last()) << " ms (INSERT ... SELECT "
            << fig(insertSelect.last()) << " ms); price list " << fig(lista.last()) << " ms (raw query "
            << fig(consulta.last()) << " ms)\n";
    }
    // Ratios divide the program's medians by the raw ones, e.g. a copy of 300 ms against 120 ms
    // prints 2.50x.
    const double c = mediana(copia), is = mediana(insertSelect), l = mediana(lista), q = mediana(consulta);
    out << "median of " << kLinhas << " rows: copy " << fig(c) << " ms vs INSERT ... SELECT " << fig(is) << " ms ("
        << QString::number(c / is, 'f', 2) << "x, goal 3x); price list " << fig(l) << " ms vs raw query " << fig(q)
        << " ms (" << QString::number(l / q, 'f', 2) << "x, goal 2x)\n";
    // Cleared before `database` goes out of scope at the end of main.
    Database::setCurrent(nullptr);
    return 0;
}
