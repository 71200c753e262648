/*
 * Records a confirmed print run inside one gravarDocumento write. Every transaction is reserved
 * first. Then each note, in order, is checked again against the data as it stands before its
 * NotaFiscal row and the link from its installments are written. The helpers read through the
 * write's own connection, so they see what the write holds. The first refusal or failure ends the
 * loop and becomes the document's result.
 */
#include "notes/emissao/RegistroNotas.h"

#include "common/sql/ChaveTransacao.h"
#include "common/sql/NullValues.h"
#include "common/sql/Statements.h"
#include "common/sql/UnidadeTrabalho.h"
#include "notes/numeracao/NumeracaoNota.h"
#include "platform/db/Database.h"
#include "transactions/sales/LeituraTransacao.h"

namespace tarvelune::notas {

namespace {

// The only two columns needed from a transaction: its type gives the series, and its date becomes
// the emission date.
struct Transacao {
    int tipo = 0;
    QDate data;
};

// The query is filtered by the context's unit, so a transaction of another unit reads as absent
// and leaves transacao untouched.
Resultado lerTransacao(Escrita& escrita, qint64 id, std::optional<Transacao>& transacao)
{
    Rows rows = escrita.banco().query(SqlStatement(
        "SELECT TipoTransacaoID, Data FROM Transacao WHERE TransacaoID = ? AND UnidadeOperacionalID = ?",
        {id, escrita.contexto().unidade}));
    if (!rows.ok())
        return Resultado::falhaGravacao(rows.error());
    if (rows.next())
        transacao = Transacao{int(gfNuloInteiro(rows.value("TipoTransacaoID"))), gfNuloData(rows.value("Data"))};
    // rows is checked again after next(), since stepping through the rows can fail after the query
    // started.
    return rows.ok() ? Resultado::sucesso() : Resultado::falhaGravacao(rows.error());
}

// The number the transaction's note already has; empty when it has none.
Resultado notaDaTransacao(Escrita& escrita, qint64 transacao, QString& numero)
{
    Rows rows = escrita.banco().query(SqlStatement(
        "SELECT NumeroNota FROM NotaFiscal WHERE TransacaoID = ? AND NumeroNota IS NOT NULL", {transacao}));
    if (!rows.ok())
        return Resultado::falhaGravacao(rows.error());
    if (rows.next())
        numero = gfNuloTexto(rows.value(0)).trimmed();
    return rows.ok() ? Resultado::sucesso() : Resultado::falhaGravacao(rows.error());
}

// The transaction (held by the run) compared with what was printed from it.
Resultado comoImpressa(Escrita& escrita, const NotaImpressa& nota)
{
    // The same reader that preparation used, so the stored fingerprint and the current one are
    // built alike.
    const Lido<std::optional<transacoes::Transacao>> atual = transacoes::lerTransacao(escrita.banco(), nota.transacao);
    if (!atual)
        return Resultado::falhaGravacao(atual.erro());
    if (!atual->has_value())
        return Resultado::recusado(QStringLiteral("lstTransacao"),
                                   QString::fromUtf8(kTransacaoSemNotaPossivel).arg(nota.transacao));
    const transacoes::Transacao& t = **atual;
    // Only the fingerprint decides; the two totals just let the message show what changed.
    if (t.impressao != nota.impressao)
        return Resultado::recusado(QStringLiteral("lstTransacao"),
                                   QString::fromUtf8(kTransacaoAlteradaAposImpressao)
                                       .arg(nota.transacao)
                                       .arg(nota.total.formatar(), t.cabecalho.totais.transacao.formatar()));
    return Resultado::sucesso();
}

} // namespace

Resultado registrarNotas(const ContextoOperacao& contexto, const QList<NotaImpressa>& notas, const SaidaNotas& saida)
{
    // An empty run succeeds without opening a document, so its result carries no key.
    if (notas.isEmpty())
        return Resultado::sucesso();
    return gravarDocumento(contexto, [&](Escrita& escrita) -> Resultado {
        Database& banco = escrita.banco();
        const qint64 unidade = escrita.contexto().unidade;
        const Lido<QString> formatacao = formatacaoNumeroNota(banco, unidade);
        if (!formatacao)
            return Resultado::falhaGravacao(formatacao.erro());
        // Every transaction of the run is held, as a save holds it, until the run ends.
        QList<qint64> transacoes;
        for (const NotaImpressa& nota : notas)
            transacoes << nota.transacao;
        // All transactions are held before any of them is checked, so none can change between its
        // check and its insert.
        if (Resultado r = reservarTransacoes(escrita, transacoes); !r.ok())
            return r;
        qint64 primeira = 0;
        for (const NotaImpressa& nota : notas) {
            std::optional<Transacao> transacao;
            if (Resultado r = lerTransacao(escrita, nota.transacao, transacao); !r.ok())
                return r;
            // Unlike comoImpressa's refusal, this one names no field.
            if (!transacao)
                return Resultado::recusado(QString(), QString::fromUtf8(kTransacaoSemNotaPossivel).arg(nota.transacao));
            if (Resultado r = comoImpressa(escrita, nota); !r.ok())
                return r;
            // The series stays held until the commit: what the checks below
            // read is what the other workstations find after it.
            const int serie = serieDoTipo(transacao->tipo);
            // The key joins unit and series; for example, unit 7, series 1 gives "7/1".
            if (Resultado r = escrita.reservarChave(QStringLiteral("NotaFiscal"),
                                                    {QStringLiteral("%1/%2").arg(unidade).arg(serie)});
                !r.ok())
                return r;
            QString existente;
            if (Resultado r = notaDaTransacao(escrita, nota.transacao, existente); !r.ok())
                return r;
            if (!existente.isEmpty())
                return Resultado::duplicado(QStringLiteral("lstTransacao"),
                                            QString::fromUtf8(kTransacaoJaTemNota).arg(nota.transacao).arg(existente));
            const Lido<qint64> maior = maiorNumeroNota(banco, unidade, transacao->tipo);
            if (!maior)
                return Resultado::falhaGravacao(maior.erro());
            // If the series already reached this number, the run is refused. For example, highest
            // 120 and note 120 reports 120 as recorded and asks to print again from 121.
            if (*maior >= nota.numero)
                return Resultado::duplicado(QStringLiteral("panNota"),
                                            QString::fromUtf8(kNumeroJaGravado)
                                                .arg(formatarNumeroNota(*maior, *formatacao),
                                                     formatarNumeroNota(*maior + 1, *formatacao)));
            const qint64 id = escrita.novoId(QStringLiteral("NotaFiscal"));
            if (primeira == 0)
                primeira = id;
            // The typed time is stored as HHmm text, so 14:05 becomes "1405". Without a time, a
            // null string is stored.
            const QVariant hora = saida.hora ? QVariant(saida.hora->toString(QStringLiteral("HHmm")))
                                             : nuloDe(QMetaType::QString);
            if (Resultado r = escrita.executar(
                    {SqlStatement("INSERT INTO NotaFiscal (NotaFiscalID, TransacaoID, DataEmissao, DataEntradaSaida, "
                                  "HoraEntradaSaida, NumeroNota, UnidadeOperacionalID) VALUES (?, ?, ?, ?, ?, ?, ?)",
                                  {id, nota.transacao, dataOuNula(transacao->data), dataOuNula(saida.data), hora,
                                   formatarNumeroNota(nota.numero, *formatacao), unidade}),
                     SqlStatement("UPDATE Lancamento SET NotaFiscalID = ? WHERE TransacaoID = ?",
                                  {id, nota.transacao})});
                !r.ok())
                return r;
        }
        // The first inserted identifier travels as the result's key.
        return comChave(Resultado::sucesso(), primeira);
    });
}

} // namespace tarvelune::notas
