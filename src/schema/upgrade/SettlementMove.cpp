/*
 * Converts entries to the separate settlement model in one pass. First every open entry gets its
 * open amount. Then each settled entry is read in key order and gets a LancamentoBaixas row, and
 * its surcharge and discount, when above zero, each become a settled Lancamento of their own with
 * a matching LancamentoBaixas row. Every write goes through the same StepContext, so after the
 * first failure later calls do nothing and the loop stops at its next entry. Keys for both tables
 * are taken once up front and counted up locally, so the new rows are numbered in the order they
 * are written.
 */
#include "schema/upgrade/SettlementMove.h"

#include "common/money/Dinheiro.h"
#include "common/sql/NullValues.h"
#include "schema/upgrade/StepContext.h"
#include "schema/upgrade/StepHelpers.h"

namespace tarvelune {

namespace {

// SituacaoID of a settled entry: the one rows are read by and the one given to each split-off
// entry.
constexpr qint64 kSituacaoBaixada = 6;
// PlanoContaID written on every split-off entry, whatever account the source entry used.
constexpr qint64 kContaJurosRecebidos = 4;
// Width the split-off description is cut to, prefix included.
constexpr int kTamanhoDescricao = 150;

// TipoContaAcerto of an entry split off a settled one.
enum TipoAcerto : int { Acrescimo = 1, Desconto = 2 };

// Writes one settlement row. Its description and value come from the caller, and everything else
// is copied from the entry `lancamento`. The same value fills both ValorOriginalBaixa and
// ValorTotalBaixa, and UsuarioInclusao takes the entry's UsuarioBaixa. Callers ignore the result
// because a failure is kept in `context`.
bool inserirBaixa(StepContext& context, qint64 baixaId, qint64 lancamentoId, const QVariantMap& lancamento,
                  const QVariant& descricao, const QVariant& valor)
{
    return inserirLinha(
        context, QStringLiteral("LancamentoBaixas"),
        {QStringLiteral("LancamentoBaixasID"), QStringLiteral("LancamentoID"), QStringLiteral("ContaMovimentoID"),
         QStringLiteral("ContaCaixaID"), QStringLiteral("TipoLancamentoID"), QStringLiteral("NumeroDocumentoBaixa"),
         QStringLiteral("Descricao"), QStringLiteral("ValorOriginalBaixa"), QStringLiteral("ValorTotalBaixa"),
         QStringLiteral("DataBaixa"), QStringLiteral("DataBaixaSistema"), QStringLiteral("UsuarioInclusao"),
         QStringLiteral("NumeroParcela"), QStringLiteral("DataFechamento")},
        {baixaId, lancamentoId, campo(lancamento, "ContaMovimentoID"), campo(lancamento, "ContaCaixaID"),
         campo(lancamento, "TipoLancamentoID"), campo(lancamento, "NumeroDocumento"), descricao, valor, valor,
         campo(lancamento, "DataBaixa"), campo(lancamento, "DataBaixaSistema"), campo(lancamento, "UsuarioBaixa"),
         campo(lancamento, "NumeroParcela"), campo(lancamento, "DataFechamento")});
}

// Prefix plus the source description, then cut to 150 characters. For example, a 145-character
// description with "Desconto - " (11 characters) gives 156 characters, and the last 6 are dropped.
QString descricaoDeAcerto(const QVariantMap& lancamento, TipoAcerto tipo)
{
    const QString prefixo = tipo == Acrescimo ? QStringLiteral("Acréscimo - ") : QStringLiteral("Desconto - ");
    return (prefixo + gfNuloTexto(campo(lancamento, "Descricao"))).left(kTamanhoDescricao);
}

// A surcharge keeps the entry's direction; a discount runs the other way
// (less received on a receivable, less paid on a payable). Neither carries the
// transaction or note, so installment listings and regeneration leave it alone.
bool inserirLancamentoDeAcerto(StepContext& context, qint64 novoId, const QVariantMap& lancamento,
                               const Dinheiro& valor, TipoAcerto tipo)
{
    // Directions 1 and 2 swap for a discount (3 - 1 = 2, 3 - 2 = 1). A surcharge, and any other
    // direction value, is kept as read, and 0 is written as NULL.
    qint64 senso = gfNuloInteiro(campo(lancamento, "SensoLancamentoID"));
    if (tipo == Desconto && (senso == 1 || senso == 2))
        senso = 3 - senso;
    return inserirLinha(
        context, QStringLiteral("Lancamento"),
        {QStringLiteral("LancamentoID"), QStringLiteral("SituacaoID"), QStringLiteral("SensoLancamentoID"),
         QStringLiteral("TipoLancamentoID"), QStringLiteral("ContaMovimentoID"), QStringLiteral("ContaCaixaID"),
         QStringLiteral("PlanoContaID"), QStringLiteral("PessoaID"), QStringLiteral("Descricao"),
         QStringLiteral("NumeroDocumento"), QStringLiteral("DataEmissao"), QStringLiteral("DataVencimento"),
         QStringLiteral("ValorOriginal"), QStringLiteral("ValorBaixa"), QStringLiteral("DataBaixa"),
         QStringLiteral("DataBaixaSistema"), QStringLiteral("UsuarioBaixa"), QStringLiteral("NumeroParcela"),
         QStringLiteral("DataInclusao"), QStringLiteral("UsuarioInclusao"), QStringLiteral("DataFechamento"),
         QStringLiteral("UnidadeOperacionalID"), QStringLiteral("CentroCustoID"), QStringLiteral("TipoContaAcerto"),
         QStringLiteral("LancamentoContrapartida")},
        {novoId, kSituacaoBaixada, senso == 0 ? QVariant() : QVariant(senso), campo(lancamento, "TipoLancamentoID"),
         campo(lancamento, "ContaMovimentoID"), campo(lancamento, "ContaCaixaID"), kContaJurosRecebidos,
         campo(lancamento, "PessoaID"), descricaoDeAcerto(lancamento, tipo), campo(lancamento, "NumeroDocumento"),
         campo(lancamento, "DataEmissao"), campo(lancamento, "DataVencimento"), valor.paraVariant(), valor.paraVariant(),
         campo(lancamento, "DataBaixa"), campo(lancamento, "DataBaixaSistema"), campo(lancamento, "UsuarioBaixa"),
         campo(lancamento, "NumeroParcela"), campo(lancamento, "DataInclusao"), campo(lancamento, "UsuarioInclusao"),
         campo(lancamento, "DataFechamento"), campo(lancamento, "UnidadeOperacionalID"),
         campo(lancamento, "CentroCustoID"), static_cast<int>(tipo), campo(lancamento, "LancamentoID")});
}

} // namespace

// Returns the context state, so any failed statement along the way yields false.
bool moverBaixasDeLancamentos(StepContext& context)
{
    // Open situations get ValorOriginalSaldo equal to ValorOriginal. Settled entries are not
    // touched by this statement.
    context.exec(QStringLiteral("UPDATE Lancamento SET ValorOriginalSaldo = ValorOriginal WHERE SituacaoID IN (1, 3, 5)"));

    // Read in full before any insert, in key order, so the settlement numbering follows
    // LancamentoID.
    const QList<QVariantMap> baixados = context.rows(SqlStatement(
        QStringLiteral("SELECT * FROM Lancamento WHERE SituacaoID = ? ORDER BY LancamentoID"), {kSituacaoBaixada}));
    // The settlement table is new: its rows are numbered in reading order.
    qint64 baixaId = context.proximoID(QStringLiteral("LancamentoBaixas"));
    // Taken once: each split-off entry takes the next value, so all of them sort after every entry
    // that existed.
    qint64 lancamentoId = context.proximoID(QStringLiteral("Lancamento"));
    for (const QVariantMap& lancamento : baixados) {
        // After a failure every further write would do nothing, so the remaining entries are not
        // visited.
        if (!context.ok())
            break;
        const qint64 origem = gfNuloInteiro(campo(lancamento, "LancamentoID"));
        // The settlement of the entry itself uses its own description and ValorOriginal. The
        // surcharge and discount are not added to it.
        inserirBaixa(context, baixaId++, origem, lancamento, campo(lancamento, "Descricao"),
                     campo(lancamento, "ValorOriginal"));
        // Surcharge before discount. For example, an entry with a surcharge of 2.50 and no
        // discount yields one new Lancamento and two LancamentoBaixas rows: its own settlement,
        // then the surcharge's.
        for (const TipoAcerto tipo : {Acrescimo, Desconto}) {
            // In centavos, as every amount: the split-off entry and its
            // settlement carry the same value, rounded once.
            const Dinheiro valor =
                Dinheiro::deVariant(campo(lancamento, tipo == Acrescimo ? "Acrescimo" : "Desconto"));
            // Amounts that are not above zero make no entry and no settlement.
            if (!(valor > Dinheiro()))
                continue;
            // The new key is needed twice: as the entry's own key and as the settlement's
            // LancamentoID.
            const qint64 novoId = lancamentoId++;
            inserirLancamentoDeAcerto(context, novoId, lancamento, valor, tipo);
            inserirBaixa(context, baixaId++, novoId, lancamento, descricaoDeAcerto(lancamento, tipo),
                         valor.paraVariant());
        }
    }
    // False if any statement of this function failed, or if the context had already failed before
    // it was called.
    return context.ok();
}

} // namespace tarvelune
