// Filling a drop-down list of 20 000 stock items, as the item lists do when the
// user opens them with nothing typed. Prints the time of each run of the list
// filler (query included), of putting the read entries into a list alone, and,
// for comparison, of adding them one by one; the filler should stay well
// under half a second.
#include "common/lookups/ListFill.h"
#include "common/lookups/SpecificLists.h"
#include "common/security/PasswordHash.h"
#include "common/sql/Statements.h"
#include "platform/db/Database.h"
#include "schema/create/NewDatabase.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

using namespace tarvelune;

namespace {

constexpr int kItens = 20000;

bool criarBase(Database& database, const QString& pasta)
{
    const QString arquivo = QDir(pasta).filePath(QStringLiteral("Tarvelune.db"));
    QFile(arquivo).open(QIODevice::WriteOnly);
    ConnectionParameters parametros;
    parametros.dialect = Dialect::Sqlite;
    parametros.sqliteFile = arquivo;
    if (!database.open(parametros))
        return false;
    schema::NewCompany empresa{QStringLiteral("Empresa Ltda"), QStringLiteral("admin"), QStringLiteral("x"), {}, {}};
    empresa.senhaHash = hashPassword(QStringLiteral("senha"));
    if (!schema::createCompanyDatabase(database, empresa))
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

double mediana(QList<double> tempos)
{
    std::sort(tempos.begin(), tempos.end());
    return tempos.at(tempos.size() / 2);
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication application(argc, argv);
    QTextStream out(stdout);
    const int execucoes = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 5;

    QTemporaryDir pasta;
    Database database;
    if (!criarBase(database, pasta.path())) {
        out << "could not create the database\n";
        return 1;
    }
    Database::setCurrent(&database);

    QList<double> filler, oneByOne, model;
    for (int run = 0; run < execucoes; ++run) {
        QComboBox lista;
        lista.setEditable(true);
        lista.show();
        QElapsedTimer relogio;
        relogio.start();
        if (!gfMontarComboProduto(&lista, false, true) || lista.count() != kItens) {
            out << "the list filler failed\n";
            return 1;
        }
        filler.append(double(relogio.nsecsElapsed()) / 1e6);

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
        oneByOne.append(double(relogio.nsecsElapsed()) / 1e6);

        // The entries alone, without the query.
        QComboBox terceira;
        terceira.setEditable(true);
        terceira.show();
        relogio.restart();
        preencherLista(&terceira, entradas);
        model.append(double(relogio.nsecsElapsed()) / 1e6);

        out << "run " << run + 1 << ": list filler " << QString::number(filler.last(), 'f', 1)
            << " ms (entries alone " << QString::number(model.last(), 'f', 1) << " ms), one by one "
            << QString::number(oneByOne.last(), 'f', 1) << " ms\n";
    }
    out << "median of " << kItens << " items: list filler " << QString::number(mediana(filler), 'f', 1)
        << " ms, one by one " << QString::number(mediana(oneByOne), 'f', 1) << " ms\n";
    Database::setCurrent(nullptr);
    return 0;
}
