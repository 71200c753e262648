/*
 * Lists a unit's transactions for the receipt window, proposes the next receipt number of a kind,
 * and gives a selection of transactions consecutive receipt numbers. listarTransacoesRPS and
 * proximoNumeroRPS read straight from the database they are given. gerarRPS checks its input
 * first, then works inside gravarDocumento: it locks the kind's numbers, reserves the
 * transactions, rejects a range that overlaps used numbers, and inserts one RPS row per
 * transaction. Any refusal or error returns from the write lambda at once, and proximo stays 0;
 * only a successful run reports the number after the last one given.
 */
#include "rps/emissao/EmissaoRPS.h"

#include "common/sql/NullValues.h"
#include "common/sql/ChaveTransacao.h"
#include "common/sql/UnidadeTrabalho.h"
#include "platform/db/Database.h"
#include "platform/db/SqlStatement.h"

namespace tarvelune::rps {

Lido<QList<EntradaRPS>> listarTransacoesRPS(Database& banco, qint64 unidade, bool emitidos, TipoRPS tipo,
                                            const QDate& inicial, const QDate& final)
{
    using Resposta = Lido<QList<EntradaRPS>>;
    // The "Emitidos" query filters by the receipt's unit and ignores the kind, so receipts of
    // every kind appear. The other query uses the kind only through its mapped transaction type.
    // It treats NotaFiscalManual 0 or NULL as not manual, and drops any transaction that already
    // has an RPS row.
    const SqlStatement consulta =
        emitidos ? SqlStatement("SELECT a.TransacaoID, a.Data, a.ValorTotalServicos, b.Nome, c.NumeroRPS "
                                "FROM Transacao a, Pessoa b, RPS c "
                                "WHERE a.PessoaID = b.PessoaID AND a.TransacaoID = c.TransacaoID "
                                "AND a.Data >= ? AND a.Data <= ? AND c.UnidadeOperacionalID = ? "
                                "ORDER BY c.NumeroRPS DESC, c.TipoRPS",
                                {inicial, final, unidade})
                 : SqlStatement("SELECT a.TransacaoID, a.Data, a.ValorTotalServicos, b.Nome "
                                "FROM Transacao a, Pessoa b "
                                "WHERE a.PessoaID = b.PessoaID AND a.Data >= ? AND a.Data <= ? "
                                "AND (a.NotaFiscalManual = 0 OR a.NotaFiscalManual IS NULL) "
                                "AND a.TipoTransacaoID = ? AND a.UnidadeOperacionalID = ? "
                                "AND NOT EXISTS (SELECT 1 FROM RPS c WHERE c.TransacaoID = a.TransacaoID) "
                                "ORDER BY a.Data, a.TransacaoID",
                                {inicial, final, tipoTransacaoDoRPS(tipo), unidade});
    // A failed query becomes a failed Lido, so no partial list is ever returned.
    Rows r = banco.query(consulta);
    if (!r.ok())
        return Resposta::falha(r.error());
    QList<EntradaRPS> entradas;
    while (r.next()) {
        EntradaRPS e;
        e.transacao = gfNuloInteiro(r.value(QStringLiteral("TransacaoID")));
        e.data = gfNuloData(r.value(QStringLiteral("Data")));
        e.total = Dinheiro::deVariant(r.value(QStringLiteral("ValorTotalServicos")));
        e.cliente = gfNuloTexto(r.value(QStringLiteral("Nome"))).trimmed();
        // Only the "Emitidos" query selects NumeroRPS, so the column is read only in that mode;
        // numeroNota is never filled here.
        if (emitidos)
            e.numeroRPS = gfNuloInteiro(r.value(QStringLiteral("NumeroRPS")));
        entradas.append(e);
    }
    return entradas;
}

Lido<qint64> proximoNumeroRPS(Database& banco, qint64 unidade, TipoRPS tipo)
{
    // MAX over no matching rows is NULL and NULL + 1 stays NULL; that case and a missing row both
    // give 1. For example, receipts 1 to 7 give 8, and none give 1.
    Rows r = banco.query(SqlStatement(
        "SELECT MAX(NumeroRPS) + 1 AS ProximoNumeroRPS FROM RPS WHERE TipoRPS = ? AND UnidadeOperacionalID = ?",
        {int(tipo), unidade}));
    if (!r.ok())
        return Lido<qint64>::falha(r.error());
    const QVariant proximo = r.next() ? r.value(0) : QVariant();
    return proximo.isNull() ? qint64(1) : gfNuloInteiro(proximo);
}

GeracaoRPS gerarRPS(const ContextoOperacao& contexto, TipoRPS tipo, qint64 primeiro, const QList<qint64>& transacoes)
{
    GeracaoRPS saida;
    // These checks come before any write and name the screen field to point at: a first number
    // below 1, or an empty selection.
    if (primeiro < 1) {
        saida.resultado = Resultado::recusado(QStringLiteral("panNota"), QStringLiteral("O campo \"Próximo RPS a ser Emitido\" está inválido."));
        return saida;
    }
    if (transacoes.isEmpty()) {
        saida.resultado = Resultado::recusado(QStringLiteral("lstItens"), QStringLiteral("Nenhuma transação foi selecionada."));
        return saida;
    }
    // The last number the selection will use, for example first 10 with 3 transactions gives 12.
    const qint64 ultimo = primeiro + transacoes.size() - 1;
    saida.resultado = gravarDocumento(contexto, [&](Escrita& escrita) -> Resultado {
        Database& banco = escrita.banco();
        const qint64 unidade = escrita.contexto().unidade;
        // The kind's numbers are taken under the unit's lock: what is read here holds until commit.
        if (Resultado r = escrita.reservarChave(QStringLiteral("NumeroRPS"),
                                                {QString::number(int(tipo)), QString::number(unidade)});
            !r.ok())
            return r;
        // The transactions are reserved after the number lock and before their receipt rows are
        // checked below.
        if (Resultado r = reservarTransacoes(escrita, transacoes); !r.ok())
            return r;
        // MIN finds the lowest number already used inside the range. With range 10 to 12 and
        // receipts 11 and 14 on file, it returns 11, and the refusal names 11 with 15 as the next
        // free number.
        Rows usados = banco.query(SqlStatement(
            "SELECT MIN(NumeroRPS) FROM RPS WHERE TipoRPS = ? AND UnidadeOperacionalID = ? "
            "AND NumeroRPS >= ? AND NumeroRPS <= ?",
            {int(tipo), unidade, primeiro, ultimo}));
        if (!usados.ok())
            return Lido<int>::falha(usados.error()).resultado();
        if (usados.next() && !usados.value(0).isNull()) {
            const Lido<qint64> livre = proximoNumeroRPS(banco, unidade, tipo);
            return Resultado::recusado(QStringLiteral("panNota"),
                                       QStringLiteral("O RPS número %1 já foi emitido. O próximo número livre é %2.")
                                           .arg(gfNuloInteiro(usados.value(0)))
                                           .arg(livre ? *livre : 0));
        }
        qint64 numero = primeiro;
        // Numbers follow the list order, so the first transaction gets primeiro; a transaction
        // with a receipt stops the loop with a refusal.
        for (const qint64 transacao : transacoes) {
            bool temRecibo = false;
            if (Resultado r = escrita.existe(SqlStatement("SELECT RPSID FROM RPS WHERE TransacaoID = ?", {transacao}),
                                             temRecibo);
                !r.ok())
                return r;
            if (temRecibo)
                return Resultado::recusado(QStringLiteral("lstItens"),
                                           QStringLiteral("A transação %1 já tem RPS emitido.").arg(transacao));
            const qint64 id = escrita.novoId(QStringLiteral("RPS"));
            if (Resultado r = escrita.executar(SqlStatement(
                    "INSERT INTO RPS ( RPSID, TransacaoID,  TipoRPS, NumeroRPS, UnidadeOperacionalID) values (?, ?, ?, ?, ?)",
                    {id, transacao, int(tipo), numero, unidade}));
                !r.ok())
                return r;
            ++numero;
        }
        return Resultado::sucesso();
    });
    // proximo is set only on success, so a refused or failed run leaves it at 0.
    if (saida.resultado.ok())
        saida.proximo = ultimo + 1;
    return saida;
}

} // namespace tarvelune::rps
