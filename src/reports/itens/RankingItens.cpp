/*
 * Totals the quantity and value of each product over the transaction lines of a period, then sorts
 * them into a ranking table. A line counts if its transaction has a Lancamento of the unit issued
 * in the period. It also counts if its transaction has no Lancamento and the Transacao itself
 * belongs to the unit and falls in the period. A first COUNT(*) query gives the progress total,
 * and a second query reads the rows.
 */
#include "reports/itens/RankingItens.h"

#include "common/money/Dinheiro.h"
#include "common/sql/NullValues.h"
#include "platform/db/Database.h"

#include <QHash>

#include <algorithm>

namespace tarvelune::relatorios {

namespace {

// The quantity starts at zero with the maximum number of decimals, so sums keep full precision.
struct Item {
    QString codigo;
    QString descricao;
    Quantidade quantidade = Quantidade::de(0, Quantidade::maxCasas);
    Dinheiro valor;
};

// The lines of the transactions the period takes.
SqlStatement linhasDoPeriodo(const ContextoOperacao& contexto, const FiltroRanking& f, const QString& colunas)
{
    // The end is exclusive on the next day, so the whole last day is included. For example, a
    // final date of 31/01 gives "< 01/02". The unit and dates are bound twice, once for each
    // branch.
    const QDate depois = f.final.addDays(1);
    return SqlStatement(
        QStringLiteral("SELECT %1 FROM Produto a, TransacaoProduto b WHERE a.ProdutoID = b.ProdutoID AND ("
                       "b.TransacaoID IN (SELECT c.TransacaoID FROM Lancamento c WHERE c.UnidadeOperacionalID = ? "
                       "AND c.DataEmissao >= ? AND c.DataEmissao < ?) "
                       "OR (b.TransacaoID NOT IN (SELECT d.TransacaoID FROM Lancamento d WHERE d.TransacaoID IS NOT NULL) "
                       "AND b.TransacaoID IN (SELECT t.TransacaoID FROM Transacao t WHERE t.UnidadeOperacionalID = ? "
                       "AND t.Data >= ? AND t.Data < ?)))")
            .arg(colunas),
        {contexto.unidade, f.inicial, depois, contexto.unidade, f.inicial, depois});
}

// Sorts descending by value then quantity for TipoRanking::Valor, or by quantity then value
// otherwise. Ties go to description, then code, both ascending and case-insensitive.
bool antes(const Item& a, const Item& b, TipoRanking tipo)
{
    if (tipo == TipoRanking::Valor) {
        if (a.valor != b.valor)
            return a.valor > b.valor;
        if (a.quantidade != b.quantidade)
            return a.quantidade > b.quantidade;
    } else {
        if (a.quantidade != b.quantidade)
            return a.quantidade > b.quantidade;
        if (a.valor != b.valor)
            return a.valor > b.valor;
    }
    if (const int d = a.descricao.compare(b.descricao, Qt::CaseInsensitive); d != 0)
        return d < 0;
    return a.codigo.compare(b.codigo, Qt::CaseInsensitive) < 0;
}

} // namespace

Geracao gerarRanking(const ContextoOperacao& contexto, const FiltroRanking& filtro, const Progresso& progresso)
{
    Geracao g;
    const QString formato = QStringLiteral("dd/MM/yyyy");
    g.filtro = QStringLiteral("Filtro: ") + QStringLiteral("Período entre: ") + filtro.inicial.toString(formato)
               + QStringLiteral(" e ") + filtro.final.toString(formato);
    g.tabela.colunas = {QStringLiteral("Codigo"), QStringLiteral("Descricao"), QStringLiteral("QuantidadeTotal"),
                        QStringLiteral("ValorTotal")};
    Database& banco = contexto.conexao();
    Rows contagem = banco.query(linhasDoPeriodo(contexto, filtro, QStringLiteral("COUNT(*)")));
    if (!contagem.ok() || !contagem.next()) {
        g.resultado = falhaLeitura(contagem.error());
        return g;
    }
    // The count is used only for progress.
    const int total = int(gfNuloInteiro(contagem.value(0)));
    // Releases the counting result before the row query runs.
    contagem = Rows();

    Rows linhas = banco.query(linhasDoPeriodo(
        contexto, filtro, QStringLiteral("b.ProdutoID, b.ValorUnitario, b.Quantidade, a.Codigo, a.Descricao")));
    if (!linhas.ok()) {
        g.resultado = falhaLeitura(linhas.error());
        return g;
    }
    QHash<qint64, Item> itens;
    int lidas = 0;
    while (linhas.next()) {
        // The key is ProdutoID; operator[] creates an empty Item on the first line of a product.
        Item& item = itens[gfNuloInteiro(linhas.value(0))];
        const Quantidade quantidade = Quantidade::deVariant(linhas.value(2), Quantidade::maxCasas);
        item.quantidade = item.quantidade + quantidade;
        // Each line adds quantity times unit price, for example 3 × 2,50 adds 7,50.
        item.valor += quantidade.vezes(Quantidade::deVariant(linhas.value(1), Quantidade::maxCasas));
        // The fields start empty, so the first row's text is taken; std::max keeps the greater
        // text if later rows differ.
        item.codigo = std::max(item.codigo, gfNuloTexto(linhas.value(3)));
        item.descricao = std::max(item.descricao, gfNuloTexto(linhas.value(4)));
        // Passing std::max(total, lidas) keeps the total at least as large as the rows read. On
        // cancel, cancelado is set and resultado is left unset.
        if (!seguir(progresso, ++lidas, std::max(total, lidas))) {
            g.cancelado = true;
            return g;
        }
    }
    // Checked again after the loop, since a read error also ends next().
    if (!linhas.ok()) {
        g.resultado = falhaLeitura(linhas.error());
        return g;
    }
    // QHash order is unspecified, so the sort alone decides the ranking order.
    QList<Item> ordem = itens.values();
    std::sort(ordem.begin(), ordem.end(), [&](const Item& a, const Item& b) { return antes(a, b, filtro.tipo); });
    for (const Item& item : std::as_const(ordem))
        g.tabela.linhas << QVariantList{item.codigo, item.descricao, item.quantidade.paraVariant(),
                                        item.valor.paraVariant()};
    g.resultado = Resultado::sucesso();
    return g;
}

} // namespace tarvelune::relatorios
