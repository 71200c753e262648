/*
 * Keeps the ProdutoSerie rows in step with a transaction's item lines during a save run through an
 * Escrita. gravarSeries first releases the serials the stored transaction had but the current
 * lines dropped. For each current serial it reserves the key, re-reads the row and checks it. The
 * row must be the line's product, be tied to no other transaction and, when newly added, belong to
 * no other party before the transaction, client and date are written. temNumerosSerie and
 * textoSeries are read-only helpers.
 */
#include "transactions/sales/SeriesTransacao.h"

#include "common/sql/NullValues.h"
#include "common/sql/Statements.h"
#include "common/sql/UnidadeTrabalho.h"
#include "platform/db/Database.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace tarvelune::transacoes {

Lido<bool> temNumerosSerie(Database& banco, qint64 produto, qint64 unidade)
{
    // Only whether a row exists matters; the join limits the check to products of the given unit.
    return existeLinha(banco, SqlStatement("SELECT a.ProdutoSerieID FROM ProdutoSerie a, Produto b WHERE a.ProdutoID = ? "
                                           "AND a.ProdutoID = b.ProdutoID AND b.UnidadeOperacionalID = ?",
                                           {produto, unidade}));
}

Resultado gravarSeries(Escrita& e, Transacao& t, const std::optional<Transacao>& guardada)
{
    const CabecalhoTransacao& c = t.cabecalho;
    QSet<qint64> antes;
    // A transaction never stored has no guardada, so nothing is released and every serial counts
    // as newly added.
    if (guardada)
        for (const LinhaItem& l : guardada->itens)
            for (const SerieLinha& s : l.series)
                antes.insert(s.id);
    QSet<qint64> agora;
    for (const LinhaItem& l : std::as_const(t.itens))
        for (const SerieLinha& s : l.series)
            agora.insert(s.id);

    for (const qint64 id : std::as_const(antes))
        if (!agora.contains(id))
            if (Resultado r = e.executar(SqlStatement("UPDATE ProdutoSerie SET DataVenda = NULL, PessoaID = NULL, "
                                                      "TransacaoID = NULL WHERE ProdutoSerieID = ? AND TransacaoID = ?",
                                                      {id, c.id}));
                !r.ok())
                return r;

    // The client and the date of serial numbers already tied follow the header.
    const bool cabecalhoMudou =
        guardada && (guardada->cabecalho.pessoa != c.pessoa || guardada->cabecalho.data != c.data);
    for (LinhaItem& l : t.itens) {
        for (SerieLinha& s : l.series) {
            // The key is reserved before the row is read and checked; any failure returns at once
            // and aborts the rest of the save.
            if (Resultado r = e.reservarChave(QStringLiteral("ProdutoSerie"), {QString::number(s.id)}); !r.ok())
                return r;
            Rows r = e.banco().query(SqlStatement(
                "SELECT ProdutoID, TransacaoID, PessoaID, NumeroSerie FROM ProdutoSerie WHERE ProdutoSerieID = ?", {s.id}));
            if (!r.ok())
                return Resultado::falhaGravacao(r.error());
            // The serial id no longer exists in the table.
            if (!r.next())
                return Resultado::recusado(QStringLiteral("txtNumeroSerie"), kRegistroRemovido);
            // The line's number is refreshed from the row, trimmed, so textoSeries shows it as
            // stored.
            s.numero = gfNuloTexto(r.value(3)).trimmed();
            const qint64 transacao = gfNuloInteiro(r.value(1));
            const qint64 pessoa = gfNuloInteiro(r.value(2));
            if (gfNuloInteiro(r.value(0)) != l.produto)
                return Resultado::recusado(QStringLiteral("txtNumeroSerie"), QString::fromUtf8(kSerieDeOutroItem).arg(s.numero));
            // Zero means the serial is free; the transaction's own id is allowed so that re-saving
            // passes.
            if (transacao != 0 && transacao != c.id)
                return Resultado::recusado(QStringLiteral("txtNumeroSerie"), QString::fromUtf8(kSerieVendida).arg(s.numero));
            const bool jaTinha = antes.contains(s.id);
            // The party check applies only to newly added serials, so changing the header's client
            // does not refuse serials already tied under the old client.
            if (!jaTinha && pessoa != 0 && pessoa != c.pessoa)
                return Resultado::recusado(QStringLiteral("txtNumeroSerie"),
                                           QString::fromUtf8(kSerieDeOutraPessoa).arg(s.numero));
            // An already tied serial with an unchanged header already holds these values, so it is
            // not written again.
            if (jaTinha && !cabecalhoMudou)
                continue;
            if (Resultado w = e.executar(SqlStatement(
                    "UPDATE ProdutoSerie SET TransacaoID = ?, PessoaID = ?, DataVenda = ? WHERE ProdutoSerieID = ?",
                    {c.id, c.pessoa, c.data, s.id}));
                !w.ok())
                return w;
        }
        // Sorting by id after the loop makes the order independent of the order in which the
        // serials were picked.
        std::sort(l.series.begin(), l.series.end(), [](const SerieLinha& a, const SerieLinha& b) { return a.id < b.id; });
    }
    return Resultado::sucesso();
}

QString textoSeries(const QString& referencia, const QList<SerieLinha>& series)
{
    QStringList numeros;
    for (const SerieLinha& s : series)
        numeros.append(s.numero);
    return QStringLiteral("Produto: ") + referencia + QStringLiteral(" - Número de Série: ")
           + numeros.join(QLatin1Char('/'));
}

} // namespace tarvelune::transacoes
