/*
 * Holds the database rules of price tables: reading a table's prices for one kind, looking up the
 * item or service to be priced, and saving or deleting one price row. The kind switches the key
 * column and the joined table through colunaItem and tabelaItem, so the same SQL serves items and
 * services. gravarPreco checks the table, the item and the value first. Then, inside one write, it
 * reserves the item and table pair, refuses a duplicate or a vanished item, and either inserts a
 * row (linha 0) or updates the given one. Both paths return the row's key.
 */
#include "registers/prices/RegrasTabelaPreco.h"

#include "common/domain/LimitesValor.h"
#include "common/sql/NullValues.h"
#include "common/session/ContextoOperacao.h"
#include "common/sql/Statements.h"
#include "common/sql/UnidadeTrabalho.h"
#include "platform/db/Database.h"
#include "registers/pattern/GravacaoTransacional.h"

namespace tarvelune::precos {

using cadastros::comChave;

namespace {

// The item column of the price row and the table it points to.
QString colunaItem(TipoPreco tipo)
{
    // The same column name is used in TabelaPreco and in the item's own table, which lets the
    // queries join on a.%1 = b.%1.
    return tipo == TipoPreco::Produto ? QStringLiteral("ProdutoID") : QStringLiteral("ServicoID");
}

QString tabelaItem(TipoPreco tipo)
{
    return tipo == TipoPreco::Produto ? QStringLiteral("Produto") : QStringLiteral("Servico");
}

std::optional<ItemPreco> lerItem(Database& banco, TipoPreco tipo, const QString& condicao, const QVariant& valor)
{
    const QString chave = colunaItem(tipo);
    // The condition is inserted as text and must hold a single "?", which is bound to valor.
    Rows rows = banco.query(SqlStatement(QStringLiteral("SELECT  %1, Codigo, Descricao, ValorReais FROM %2 WHERE  %3")
                                                    .arg(chave, tabelaItem(tipo), condicao),
                                                {valor}));
    // Only the first matching row is read; none found gives no value.
    if (!rows.next())
        return std::nullopt;
    ItemPreco item;
    item.id = gfNuloInteiro(rows.value(chave));
    item.codigo = gfNuloTexto(rows.value(QStringLiteral("Codigo")));
    item.descricao = gfNuloTexto(rows.value(QStringLiteral("Descricao")));
    // The item's own sale value becomes the price proposed for the table.
    item.precoProposto = Dinheiro::deVariant(rows.value(QStringLiteral("ValorReais")));
    return item;
}

} // namespace

QList<LinhaPreco> precosDaTabela(Database& banco, qint64 tabela, TipoPreco tipo)
{
    const QString chave = colunaItem(tipo);
    QList<LinhaPreco> linhas;
    // The query joins the table's price rows with the items of the kind, ordered by reference, so
    // rows whose item was deleted do not appear.
    Rows rows = banco.query(
        SqlStatement(QStringLiteral("SELECT a.TabelaPrecoID, a.ValorVenda, b.%1, b.Codigo, b.Descricao "
                                    "FROM TabelaPreco a, %2 b WHERE a.%1 = b.%1 AND a.GrupoTabelaPrecoID = ? "
                                    "ORDER BY b.Codigo ")
                         .arg(chave, tabelaItem(tipo)),
                     {tabela}));
    while (rows.next()) {
        LinhaPreco linha;
        linha.id = gfNuloInteiro(rows.value(QStringLiteral("TabelaPrecoID")));
        linha.item = gfNuloInteiro(rows.value(chave));
        linha.codigo = gfNuloTexto(rows.value(QStringLiteral("Codigo")));
        linha.descricao = gfNuloTexto(rows.value(QStringLiteral("Descricao")));
        linha.valor = Dinheiro::deVariant(rows.value(QStringLiteral("ValorVenda")));
        linhas.append(linha);
    }
    return linhas;
}

std::optional<ItemPreco> itemParaPreco(Database& banco, TipoPreco tipo, qint64 id)
{
    return lerItem(banco, tipo, colunaItem(tipo) + QStringLiteral(" = ?"), id);
}

std::optional<ItemPreco> itemParaPrecoPorCodigo(Database& banco, TipoPreco tipo, const QString& codigo)
{
    // A blank reference returns no value without querying; the same trimmed text is then looked
    // up.
    if (codigo.trimmed().isEmpty())
        return std::nullopt;
    return lerItem(banco, tipo, QStringLiteral("Codigo = ?"), codigo.trimmed());
}

std::optional<bool> precoJaNaTabela(Database& banco, TipoPreco tipo, qint64 tabela, qint64 item, qint64 linha)
{
    SqlStatement consulta(
        QStringLiteral("select TabelaPrecoID from TabelaPreco where  %1 = ? AND  GrupoTabelaPrecoID = ?").arg(colunaItem(tipo)),
        {item, tabela});
    // When a saved row is being edited it is excluded, so saving row 7 of item 3 unchanged finds
    // no other row and is not a duplicate.
    if (linha != 0)
        consulta.append(QStringLiteral(" AND  TabelaPrecoID <> ?"), {linha});
    Rows rows = banco.query(consulta);
    // A failed query returns no value, which callers must tell apart from false.
    if (!rows.ok())
        return std::nullopt;
    // True as soon as one other row exists.
    return rows.next();
}

Resultado gravarPreco(TipoPreco tipo, qint64 linha, qint64 tabela, qint64 item, const Dinheiro& valor,
                      const ContextoOperacao& contexto)
{
    // Table 0 and item 0 both mean that nothing was chosen.
    if (tabela == 0)
        return Resultado::recusado(QStringLiteral("Tabela"), QStringLiteral("Escolha a tabela de preços."));
    if (item == 0)
        return Resultado::recusado(QStringLiteral("Item"),
                      tipo == TipoPreco::Produto ? QStringLiteral("Escolha o item de estoque.")
                                                 : QStringLiteral("Escolha o serviço."));
    // The value check runs before any write is opened.
    if (Resultado r = naoNegativo(QStringLiteral("ValorVenda"), QStringLiteral("Valor Unitário"), valor); !r.ok())
        return r;
    const QString coluna = colunaItem(tipo);
    return gravarDocumento(contexto, [&](Escrita& escrita) {
        // Checked inside the write: one price per item and table, also with
        // several workstations at once.
        if (Resultado r = escrita.reservarChave(QStringLiteral("TabelaPreco"),
                                                {QStringLiteral("%1/%2/%3").arg(coluna).arg(tabela).arg(item)});
            !r.ok())
            return r;
        const std::optional<bool> repetido = precoJaNaTabela(escrita.banco(), tipo, tabela, item, linha);
        // A failed duplicate query aborts the write, rather than being taken as no duplicate.
        if (!repetido)
            return Resultado::falhaGravacao();
        if (*repetido)
            return Resultado::duplicado(QStringLiteral("Item"), kRegistroJaExiste);
        // An item another workstation deleted meanwhile gets no price.
        bool existe = false;
        if (Resultado r = escrita.existe(SqlStatement(QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ?")
                                                          .arg(coluna, tipo == TipoPreco::Produto ? QStringLiteral("Produto")
                                                                                                  : QStringLiteral("Servico")),
                                                      {item}),
                                         existe);
            !r.ok())
            return r;
        if (!existe)
            return Resultado::recusado(QStringLiteral("Item"), kRegistroRemovido);
        // A new row takes its key from novoId within the same write.
        if (linha == 0) {
            const qint64 id = escrita.novoId(QStringLiteral("TabelaPreco"));
            return comChave(escrita.executar(SqlStatement(QStringLiteral("INSERT INTO TabelaPreco (TabelaPrecoID, "
                                                                         "GrupoTabelaPrecoID, %1, ValorVenda ) "
                                                                         "VALUES (?, ?, ?, ?) ")
                                                              .arg(coluna),
                                                          {id, tabela, item, valor.paraVariant()})),
                            id);
        }
        // The update may also move the row to another item; the duplicate check above covered that
        // item.
        return comChave(escrita.alterar(SqlStatement(QStringLiteral("UPDATE TabelaPreco SET %1 = ?, ValorVenda = ? "
                                                                    "WHERE TabelaPrecoID = ?")
                                                         .arg(coluna),
                                                     {item, valor.paraVariant(), linha})),
                        linha);
    });
}

Resultado excluirPreco(qint64 linha, const ContextoOperacao& contexto)
{
    // Deleting passes the row's key back with the result, as saving does.
    return comChave(executarGravacao(SqlStatement("DELETE FROM TabelaPreco WHERE TabelaPrecoID = ?", {linha}), contexto),
                    linha);
}

} // namespace tarvelune::precos
