/*
 * Lists the entries of the batch-file window for one unit and period with a single query per mode.
 * It drops repeated transactions and, in batch mode, reformats readable note numbers in the unit's
 * format.
 */
#include "rps/arquivo/ListaArquivo.h"

#include "common/sql/NullValues.h"
#include "platform/db/Database.h"
#include "platform/db/SqlStatement.h"
#include "rps/numeros/NumeroNota.h"

#include <QSet>

namespace tarvelune::rps {

Lido<QList<EntradaRPS>> listarArquivoNFe(Database& banco, qint64 unidade, ModoArquivo modo, const QDate& inicial,
                                         const QDate& final)
{
    using Resposta = Lido<QList<EntradaRPS>>;
    // The format is read before listing; a failure here returns without running the query.
    const Lido<QString> formatacao = notas::formatacaoNumeroNota(banco, unidade);
    if (!formatacao)
        return Resposta::falha(formatacao.erro());
    const bool lote = modo == ModoArquivo::LoteRPS;
    // Both days included: a date stored with a time of day on the last day is in.
    const SqlStatement consulta =
        lote ? SqlStatement("SELECT a.TransacaoID, a.Data, a.ValorTotalServicos, b.Nome, c.NumeroRPS, c.NumeroNota "
                            "FROM Transacao a, Pessoa b, RPS c "
                            "WHERE a.PessoaID = b.PessoaID AND a.TransacaoID = c.TransacaoID "
                            "AND a.TipoTransacaoID = 2 AND a.Data >= ? AND a.Data < ? AND c.UnidadeOperacionalID = ? "
                            "ORDER BY a.Data, c.NumeroRPS",
                            {inicial, final.addDays(1), unidade})
             : SqlStatement("SELECT a.TransacaoID, a.Data, a.ValorTotalServicos, b.Nome, n.NumeroNota "
                            "FROM Transacao a INNER JOIN Pessoa b ON a.PessoaID = b.PessoaID "
                            "LEFT JOIN NotaFiscal n ON n.TransacaoID = a.TransacaoID "
                            "WHERE a.TipoTransacaoID = 2 AND a.Data >= ? AND a.Data < ? "
                            "AND a.UnidadeOperacionalID = ? "
                            "AND NOT EXISTS (SELECT 1 FROM RPS c WHERE c.TransacaoID = a.TransacaoID) "
                            "ORDER BY a.Data, a.TransacaoID, n.NotaFiscalID",
                            {inicial, final.addDays(1), unidade});
    Rows r = banco.query(consulta);
    if (!r.ok())
        return Resposta::falha(r.error());
    QList<EntradaRPS> entradas;
    QSet<qint64> vistas;
    while (r.next()) {
        EntradaRPS e;
        e.transacao = gfNuloInteiro(r.value(QStringLiteral("TransacaoID")));
        // In note mode the rows are ordered by NotaFiscalID within each transaction, so the first
        // row kept is the earliest note.
        if (vistas.contains(e.transacao))
            continue; // a transaction with two notes shows its first
        vistas.insert(e.transacao);
        e.data = gfNuloData(r.value(QStringLiteral("Data")));
        e.total = Dinheiro::deVariant(r.value(QStringLiteral("ValorTotalServicos")));
        e.cliente = gfNuloTexto(r.value(QStringLiteral("Nome"))).trimmed();
        const QString nota = gfNuloTexto(r.value(QStringLiteral("NumeroNota"))).trimmed();
        if (lote) {
            e.numeroRPS = gfNuloInteiro(r.value(QStringLiteral("NumeroRPS")));
            // A readable number is shown in the unit's format; an empty or unreadable note text is
            // shown as stored.
            const std::optional<qint64> numero = lerNumeroNota(nota);
            e.numeroNota = numero ? formatarNumeroNota(*numero, *formatacao) : nota;
        } else {
            e.numeroNota = nota;
        }
        entradas.append(e);
    }
    return entradas;
}

} // namespace tarvelune::rps
