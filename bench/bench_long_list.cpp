// Opening a long drop-down list of stock items at 1 000, 20 000 and 100 000
// rows, for the list read a page at a time (gfMontarComboProduto) and for the
// same list read whole: the filler's time and the time to the first paint of
// the open list, printed beside the raw query that reads the first screenful
// of rows. The paged filler should stay within twice the raw query at every
// size, and neither it nor the paint should grow with the rows.
#include "common/lookups/ListFill.h"
#include "common/lookups/ModeloListaLonga.h"
#include "common/lookups/SpecificLists.h"
#include "common/sql/Statements.h"
#include "platform/db/Database.h"
#include "support/BenchSupport.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <functional>

using namespace tarvelune;
using bench::mediana;
using bench::ms;

namespace {

constexpr int kTelaCheia = 30;

bool criarBase(Database& database, const QString& pasta, int itens)
{
    if (!bench::criarBaseVazia(database, pasta))
        return false;
    Transaction transacao(database);
    for (int i = 1; i <= itens; ++i) {
        const DbResult inserido = database.exec(
            {QStringLiteral("INSERT INTO Produto (ProdutoID, Descricao, Codigo, ExibirSaida, UnidadeOperacionalID, "
                            "CentroCustoID) VALUES (?, ?, ?, 1, 7, 1)"),
             {i, QStringLiteral("Item de estoque número %1").arg(qint64(i) * 7919 % itens, 6, 10, QLatin1Char('0')),
              QStringLiteral("R%1").arg(i)}});
        if (!inserido.ok)
            return false;
    }
    return transacao.commit();
}

// The list filled by `preencher` (the filler's time) and then dropped down
// and painted once (the time to the first paint of the open list, filler
// included).
struct Abertura {
    double preenchida = -1;
    double pintada = -1;
};
Abertura abrirLista(const std::function<bool(QComboBox*)>& preencher)
{
    QComboBox lista;
    lista.setEditable(true);
    lista.show();
    QApplication::processEvents();
    QElapsedTimer relogio;
    relogio.start();
    if (!preencher(&lista))
        return {};
    Abertura abertura;
    abertura.preenchida = ms(relogio);
    lista.showPopup();
    lista.view()->viewport()->repaint();
    QApplication::processEvents();
    abertura.pintada = ms(relogio);
    lista.hidePopup();
    return abertura;
}

// The raw query of the first screenful: the paged list's query limited to the
// rows the open list shows, every row read.
double consultaTelaCheia()
{
    QElapsedTimer relogio;
    relogio.start();
    Database& banco = bancoAtual();
    const SqlStatement consulta(QStringLiteral("SELECT ProdutoID, Descricao FROM PRODUTO WHERE ProdutoID > 0"
                                               " AND Descricao") + kFiltroPrefixo
                                    + QStringLiteral(" AND ExibirSaida = 1 ORDER BY descricao, ProdutoID"),
                                {padraoPrefixo(QString())});
    Rows rows = banco.query(comPagina(consulta, banco.engine(), kTelaCheia, 0));
    int lidas = 0;
    while (rows.next()) {
        (void)rows.value(QStringLiteral("Descricao")).toString();
        ++lidas;
    }
    return lidas == kTelaCheia ? ms(relogio) : -1;
}

// The same list read whole, as the fillers of short lists do.
bool listaInteira(QComboBox* lista)
{
    const SqlStatement consulta(QStringLiteral("SELECT ProdutoID, Descricao FROM PRODUTO WHERE ProdutoID > 0"
                                               " AND Descricao") + kFiltroPrefixo
                                    + QStringLiteral(" AND ExibirSaida = 1 ORDER BY descricao, ProdutoID"),
                                {padraoPrefixo(QString())});
    return montarLista(lista, consulta, QStringLiteral("ProdutoID"), textoDaColuna(QStringLiteral("Descricao")),
                       QStringLiteral("bench"));
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication application(argc, argv);
    QTextStream out(stdout);
    const int execucoes = bench::execucoesPedidas(argc, argv, 5);

    out << "rows   | raw first screenful | paged filler (ratio) | paged list painted | whole filler | "
           "whole list painted\n";
    for (const int itens : {1000, 20000, 100000}) {
        QTemporaryDir pasta;
        Database database;
        if (!criarBase(database, pasta.path(), itens)) {
            out << "could not create the database\n";
            return 1;
        }
        Database::setCurrent(&database);
        QList<double> bruta, paginada, paginadaPintada, inteira, inteiraPintada;
        for (int run = 0; run < execucoes; ++run) {
            bruta.append(consultaTelaCheia());
            const Abertura p = abrirLista([](QComboBox* l) { return gfMontarComboProduto(l, false, true); });
            paginada.append(p.preenchida);
            paginadaPintada.append(p.pintada);
            const Abertura w = abrirLista(listaInteira);
            inteira.append(w.preenchida);
            inteiraPintada.append(w.pintada);
        }
        const double b = mediana(bruta);
        const double p = mediana(paginada);
        out << QStringLiteral("%1 | %2 ms | %3 ms (%4x) | %5 ms | %6 ms | %7 ms\n")
                   .arg(itens, 6)
                   .arg(b, 16, 'f', 2)
                   .arg(p, 9, 'f', 2)
                   .arg(p / b, 5, 'f', 2)
                   .arg(mediana(paginadaPintada), 15, 'f', 2)
                   .arg(mediana(inteira), 9, 'f', 2)
                   .arg(mediana(inteiraPintada), 15, 'f', 2);
        out.flush();
        Database::setCurrent(nullptr);
    }
    return 0;
}
