/*
 * Reads from the database the rows that the pickers offer, and checks a serial-number choice,
 * without opening any window. seriesDisponiveis runs two queries, one for serial numbers tied to a
 * production run and one for those with none, puts both into one list and sorts it. conferirSeries
 * turns the rows marked in a picker into an EscolhaSerie or a refusal. itensQueAceitam and
 * pacotesDeVenda each run one query and map every row to a struct. Each function takes the
 * Database to use, so the caller decides the connection.
 */
#include "registers/pickers/Escolhas.h"

#include "common/sql/NullValues.h"
#include "common/sql/SomaExata.h"
#include "common/sql/Statements.h"
#include "platform/db/Database.h"

#include <algorithm>

namespace tarvelune::cadastros {

// Joins the keys in their stored order. For example, ids {12, 7} give "12,7", and an empty list
// gives an empty string.
QString EscolhaSerie::chaves() const
{
    QStringList textos;
    for (const qint64 id : ids)
        textos.append(QString::number(id));
    return textos.join(QLatin1Char(','));
}

// Both queries bind the same three values in the same order: product, transaction, client.
QList<SerieDisponivel> seriesDisponiveis(Database& banco, qint64 produto, qint64 transacao, qint64 cliente)
{
    QList<SerieDisponivel> series;
    Rows r = banco.query(SqlStatement(
        " SELECT DISTINCT  a.ProdutoSerieID,  a.NumeroSerie, a.TransacaoID, b.Lote,  b.DataInicioPrevista, "
        "b.DataTerminoPrevista FROM ProdutoSerie a, Producao b WHERE a.ProdutoID = ? AND (a.ProducaoID = b.ProducaoID "
        "AND (a.TransacaoID is Null or a.TransacaoID = ?) AND (a.PessoaID is Null or a.PessoaID = ?))",
        {produto, transacao, cliente}));
    // Rows from the first query come through the join with Producao, so they carry the run's lot
    // and planned start and end.
    while (r.next())
        series.append({gfNuloInteiro(r.value(0)), gfNuloTexto(r.value(1)), gfNuloInteiro(r.value(2)),
                       gfNuloInteiro(r.value(3)), gfNuloData(r.value(4)), gfNuloData(r.value(5))});
    // The serial numbers with no production run cannot pass the join above, so this second query
    // reads them and gives them lot 0 and invalid dates.
    Rows avulsas = banco.query(SqlStatement(
        "SELECT DISTINCT a.ProdutoSerieID, a.NumeroSerie, a.TransacaoID FROM ProdutoSerie a WHERE a.ProdutoID = ? "
        "AND a.ProducaoID is Null AND (a.TransacaoID is Null or a.TransacaoID = ?) "
        "AND (a.PessoaID is Null or a.PessoaID = ?)",
        {produto, transacao, cliente}));
    while (avulsas.next())
        series.append({gfNuloInteiro(avulsas.value(0)), gfNuloTexto(avulsas.value(1)),
                       gfNuloInteiro(avulsas.value(2)), 0, QDate(), QDate()});
    // Without dates first, as a Null date sorts before any date.
    std::stable_sort(series.begin(), series.end(), [](const SerieDisponivel& a, const SerieDisponivel& b) {
        // Two invalid starts compare equal, so they fall through to the end date; otherwise an
        // invalid start sorts before any valid one.
        if (a.inicio != b.inicio)
            return !a.inicio.isValid() || (b.inicio.isValid() && a.inicio < b.inicio);
        // Ties on the start are broken by the end, using the same rule.
        if (a.termino != b.termino)
            return !a.termino.isValid() || (b.termino.isValid() && a.termino < b.termino);
        // The key as the last tie-break fixes one order for rows whose dates match.
        return a.id < b.id;
    });
    return series;
}

// There are three outcomes: nadaMarcado with nothing else set, a refusal text, or a filled choice.
// For example, three marked rows match a quantity of 3, while three rows against 2.5 get the
// refusal.
ConferenciaSerie conferirSeries(const QList<SerieDisponivel>& marcadas, const Quantidade& quantidade)
{
    ConferenciaSerie c;
    if (marcadas.isEmpty()) {
        c.nadaMarcado = true;
        return c;
    }
    // One serial number per unit: a fractional quantity never matches.
    if (Quantidade::inteiro(marcadas.size()) != quantidade) {
        c.recusa = QStringLiteral("Total de itens selecionados não pode ser diferente da quantidade vendida.");
        return c;
    }
    // The numbers and the keys are built in the same loop, so they line up by position. For
    // example, "A1" with key 4 and "B2" with key 9 give "A1/B2" and, through chaves(), "4,9".
    QStringList numeros;
    for (const SerieDisponivel& s : marcadas) {
        numeros.append(s.numero);
        c.escolha.ids.append(s.id);
    }
    c.escolha.numeros = numeros.join(QLatin1Char('/'));
    return c;
}

// The id is the ProdutoCompatibilidade key, not a product key. The description and code belong to
// the original item, and the rows are ordered by that description.
QList<ItemCompativel> itensQueAceitam(Database& banco, qint64 produto)
{
    QList<ItemCompativel> itens;
    Rows r = banco.query(SqlStatement(
        "SELECT  a.ProdutoCompatibilidadeID, b.Descricao as DescricaoProduto, b.Codigo FROM ProdutoCompatibilidade a, "
        "Produto b Where a.ProdutoOriginalID = b.ProdutoID AND ProdutoCompativelID = ? ORDER BY b.Descricao",
        {produto}));
    while (r.next())
        itens.append({gfNuloInteiro(r.value(0)), gfNuloTexto(r.value(1)), gfNuloTexto(r.value(2))});
    return itens;
}

// Returns one row per pack, grouped by key and description and ordered by description.
QList<PacoteVenda> pacotesDeVenda(Database& banco)
{
    QList<PacoteVenda> pacotes;
    // Summed in whole units of the five decimals an item quantity carries,
    // shown with two.
    Rows r = banco.query(SqlStatement(
        QStringLiteral("SELECT %1 as TotalQuantidade, b.PacoteVendaID, b.Descricao FROM PacoteVendaItem a, "
                       "PacoteVenda b WHERE a.PacoteVendaID = b.PacoteVendaID GROUP BY b.PacoteVendaID, b.Descricao "
                       "ORDER BY b.Descricao")
            .arg(somaExataSQL(QStringLiteral("a.Quantidade"), Quantidade::maxCasas, banco.engine()))));
    // Column 0 holds the sum, and columns 1 and 2 hold the key and description. The sum is read
    // back at the scale it was summed in, then brought to two decimals to match the grid.
    while (r.next())
        pacotes.append({gfNuloInteiro(r.value(1)), gfNuloTexto(r.value(2)),
                        somaExataLida(r.value(0), Quantidade::maxCasas)->comCasas(2)});
    return pacotes;
}

} // namespace tarvelune::cadastros
