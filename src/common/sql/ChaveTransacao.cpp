/*
 * Takes per-transaction holds through Escrita::reservarChave under the key name "Transacao", one
 * per transaction id, given directly or found from installment rows.
 */
#include "common/sql/ChaveTransacao.h"

#include "common/sql/NullValues.h"
#include "platform/db/Database.h"

#include <QStringList>

#include <algorithm>

namespace tarvelune {

Resultado reservarTransacao(Escrita& escrita, qint64 transacao)
{
    return escrita.reservarChave(QStringLiteral("Transacao"), {QString::number(transacao)});
}

Resultado reservarTransacoes(Escrita& escrita, QList<qint64> transacoes)
{
    // Sorting and removing repeats gives every writer the same holds in the same order, each once;
    // ids of 0 or below are skipped, and the first refused hold ends the loop with its outcome.
    std::sort(transacoes.begin(), transacoes.end());
    transacoes.erase(std::unique(transacoes.begin(), transacoes.end()), transacoes.end());
    for (const qint64 id : std::as_const(transacoes))
        if (id > 0)
            if (Resultado r = reservarTransacao(escrita, id); !r.ok())
                return r;
    return Resultado::sucesso();
}

Resultado reservarTransacoesDasParcelas(Escrita& escrita, const QList<qint64>& lancamentos)
{
    // No installments means no holds, and no empty IN list is built.
    if (lancamentos.isEmpty())
        return Resultado::sucesso();
    // One placeholder per id: three installments give "IN (?, ?, ?)", with the ids bound in order.
    QStringList marcas;
    QVariantList valores;
    for (const qint64 id : lancamentos) {
        marcas << QStringLiteral("?");
        valores << id;
    }
    Rows r = escrita.banco().query(
        SqlStatement(QStringLiteral("SELECT DISTINCT TransacaoID FROM Lancamento WHERE TransacaoID IS NOT NULL "
                                    "AND LancamentoID IN (%1)")
                         .arg(marcas.join(QStringLiteral(", "))),
                     valores));
    if (!r.ok())
        return Resultado::falhaGravacao(r.error());
    QList<qint64> transacoes;
    while (r.next())
        transacoes << gfNuloInteiro(r.value(0));
    // Checked again after reading, so a fetch that fails becomes a write failure rather than an
    // empty list of transactions.
    if (!r.ok())
        return Resultado::falhaGravacao(r.error());
    return reservarTransacoes(escrita, transacoes);
}

} // namespace tarvelune
