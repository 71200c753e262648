/*
 * Brings a transaction's EstoqueTerceiro rows in line with its item lines. It builds the required
 * (product, quantity) pairs and reads the stored pairs in identifier order. When both lists match,
 * the table is left untouched. Otherwise every row of the transaction is deleted and the required
 * pairs are inserted again.
 */
#include "transactions/sales/EstoqueTerceiros.h"

#include "common/sql/Comando.h"
#include "common/sql/NullValues.h"
#include "common/sql/UnidadeTrabalho.h"
#include "platform/db/Database.h"

#include <utility>

namespace tarvelune::transacoes {

Resultado atualizarEstoqueTerceiros(Escrita& e, const Transacao& t, bool controla)
{
    const qint64 id = t.cabecalho.id;
    // This list stays empty when the nature does not control stock held by others. The comparison
    // below then matches only a transaction with no stored rows, so any stored ones are deleted.
    QList<std::pair<qint64, Quantidade>> exigidas;
    if (controla)
        for (const LinhaItem& l : t.itens)
            exigidas.append({l.produto, l.quantidade.comCasas(2)});

    QList<std::pair<qint64, Quantidade>> guardadas;
    Rows r = e.banco().query(SqlStatement(
        "SELECT ProdutoID, Quantidade FROM EstoqueTerceiro WHERE TransacaoID = ? ORDER BY EstoqueTerceiroID", {id}));
    if (!r.ok())
        return Resultado::falhaGravacao(r.error());
    while (r.next())
        guardadas.append({gfNuloInteiro(r.value(0)), Quantidade::deVariant(r.value(1), 2)});
    // Pairs are compared one by one in order, so the same pairs in another order count as a change
    // and the rows are rewritten.
    if (guardadas == exigidas)
        return Resultado::sucesso();

    // A partial match is never patched: all rows go, and each required pair is inserted again with
    // a new identifier.
    if (Resultado apagar = e.executar(SqlStatement("DELETE FROM EstoqueTerceiro WHERE TransacaoID = ?", {id}));
        !apagar.ok())
        return apagar;
    QList<SqlStatement> insercoes;
    for (const auto& [produto, quantidade] : std::as_const(exigidas))
        insercoes.append(Comando::inserir(QStringLiteral("EstoqueTerceiro"))
                             .valor("UnidadeOperacionalID", t.cabecalho.unidade)
                             .valor("EstoqueTerceiroID", e.novoId(QStringLiteral("EstoqueTerceiro")))
                             .valor("ProdutoID", produto)
                             .valor("Quantidade", quantidade.paraVariant())
                             .valor("TransacaoID", id)
                             .sql());
    return e.executarInsercoes(insercoes);
}

} // namespace tarvelune::transacoes
