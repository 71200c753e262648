// Filling a drop-down list of 20 000 stock items, as the item lists do when the
// user opens them with nothing typed. Prints the time of each run of the list
// filler (query included; the list reads a page at a time, so this is what
// the user waits for), of reading the rest of the list as a scroll to its
// end does, of putting the read entries into a list alone, and, for
// comparison, of adding them one by one; the filler should stay well under
// half a second.
#include "common/lookups/ListFill.h"
#include "common/lookups/SpecificLists.h"
#include "common/sql/Statements.h"
#include "platform/db/Database.h"
#include "support/BenchSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

using namespace tarvelune;
using bench::mediana;
using bench::ms;

namespace {

constexpr int kItens = 20000;

bool criarBase(Database& database, const QString& pasta)
{
    if (!bench::criarBaseVazia(database, pasta))
        return false;
    Transaction transacao(database);
    for (int i = 1; i <= kItens; ++i) {
        const DbResult inserido = database.exec(
            {QStringLiteral("INSERT INTO Produto (ProdutoID, Descricao, Codigo, ExibirSaida, UnidadeOperacionalID, "
                            "CentroCustoID) VALUES (?, ?, ?, 1, 7, 1)"),
             {i, QStringLiteral("Item de estoque número %1").arg(i * 7919 % kItens, 5, 10, QLatin1Char('0')),
              QStringLiteral("R%1").arg(i)}});
        if (!inserido.ok)
            return false;
    }
    return transacao.commit();
}

} // namespace

int main(int argc, char* argv[])
{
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
    Database::setCurrent(&database);

    QList<double> filler, whole, oneByOne, model;
    for (int run = 0; run < execucoes; ++run) {
        QComboBox lista;
        lista.setEditable(true);
        lista.show();
        QElapsedTimer relogio;
        relogio.start();
        if (!gfMontarComboProduto(&lista, false, true) || lista.count() == 0) {
            out << "the list filler failed\n";
            return 1;
        }
        filler.append(ms(relogio));
        relogio.restart();
        while (lista.model()->canFetchMore({}))
            lista.model()->fetchMore({});
        whole.append(ms(relogio));
        if (lista.count() != kItens) {
            out << "the list holds " << lista.count() << " of " << kItens << " items\n";
            return 1;
        }

        // The same entries added one by one to a shown list.
        EntradasLista entradas;
        for (int i = 0; i < lista.count(); ++i)
            entradas.append({lista.itemText(i), lista.itemData(i)});
        QComboBox outra;
        outra.setEditable(true);
        outra.show();
        relogio.restart();
        for (const EntradaLista& entrada : entradas)
            outra.addItem(entrada.texto, entrada.id);
        oneByOne.append(ms(relogio));

        // The entries alone, without the query.
        QComboBox terceira;
        terceira.setEditable(true);
        terceira.show();
        relogio.restart();
        preencherLista(&terceira, entradas);
        model.append(ms(relogio));

        out << "run " << run + 1 << ": list filler " << QString::number(filler.last(), 'f', 1)
            << " ms, rest of the list " << QString::number(whole.last(), 'f', 1) << " ms (entries alone " << QString::number(model.last(), 'f', 1) << " ms), one by one "
            << QString::number(oneByOne.last(), 'f', 1) << " ms\n";
    }
    out << "median of " << kItens << " items: list filler " << QString::number(mediana(filler), 'f', 1)
        << " ms, rest of the list " << QString::number(mediana(whole), 'f', 1) << " ms, one by one " << QString::number(mediana(oneByOne), 'f', 1) << " ms\n";
    Database::setCurrent(nullptr);
    return 0;
}
