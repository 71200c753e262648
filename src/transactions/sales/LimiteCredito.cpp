/*
 * Checks a client's credit before a transaction goes through. lerCreditoCliente reads the limit
 * and the block flag, and only when the limit blocks does it sum the client's open and overdue
 * receivables on other transactions of the unit. emAbertoNaTransacao or aReceberNaAlteracao gives
 * this transaction's share. verificarLimiteCredito then subtracts all of it from the limit and
 * refuses when less than 1,00 remains.
 */
#include "transactions/sales/LimiteCredito.h"

#include "transactions/sales/ParcelasTransacao.h"

#include "common/sql/NullValues.h"
#include "common/sql/SomaExata.h"
#include "platform/db/Database.h"

namespace tarvelune::transacoes {

Dinheiro emAbertoNaTransacao(const Transacao& t)
{
    Dinheiro soma;
    for (const Parcela& p : t.parcelas)
        if (p.sensoLancamento == 1 && (p.situacao == kParcelaAberta || p.situacao == kParcelaAtrasada))
            soma += p.saldo;
    return soma;
}

Dinheiro aReceberNaAlteracao(const Transacao& t)
{
    // When condicaoLivre holds, the share is the same as emAbertoNaTransacao. Otherwise settled
    // installments also count.
    if (condicaoLivre(t.cabecalho))
        return emAbertoNaTransacao(t);
    Dinheiro soma;
    for (const Parcela& p : t.parcelas)
        if (p.sensoLancamento == 1
            && (p.situacao == kParcelaAberta || p.situacao == kParcelaAtrasada || p.situacao == kParcelaBaixada))
            soma += p.saldo;
    return soma;
}

QString mensagemLimiteCredito()
{
    return QStringLiteral("Atenção:\rO limite de crédito disponível deste cliente foi ultrapassado.\r"
                          "Consulte-o ou entre em contato com o responsável.");
}

Resultado verificarLimiteCredito(const CreditoCliente& c, const Dinheiro& daTransacao)
{
    if (!c.bloquear)
        return Resultado::sucesso();
    // Limit 500,00, with 200,00 to fall due, 100,00 overdue and 150,00 from this transaction,
    // leaves 50,00, which is refused.
    const Dinheiro disponivel = c.limite - (c.aVencer + c.emAtraso + daTransacao);
    if (disponivel < Dinheiro::deCentavos(100))
        return Resultado::recusado(QStringLiteral("txtCliente"), mensagemLimiteCredito());
    return Resultado::sucesso();
}

Lido<CreditoCliente> lerCreditoCliente(Database& banco, qint64 pessoa, qint64 unidade, qint64 exceto)
{
    CreditoCliente c;
    Rows r = banco.query(
        SqlStatement("SELECT LimiteCredito, BloquearLimiteCredito FROM Pessoa WHERE PessoaID = ?", {pessoa}));
    if (!r.ok())
        return Lido<CreditoCliente>::falha(r.error());
    // With no Pessoa row the limit stays 0 and bloquear stays false, so no sums are read.
    if (r.next()) {
        c.limite = Dinheiro::deVariant(r.value(0));
        c.bloquear = gfNuloSimNao(r.value(1));
    }
    if (!c.bloquear)
        return c;
    Rows somas = banco.query(SqlStatement(
        QStringLiteral("SELECT SituacaoID, %1 FROM Lancamento WHERE SituacaoID IN (?, ?) AND SensoLancamentoID = 1 "
                       "AND PessoaID = ? AND UnidadeOperacionalID = ? AND (TransacaoID IS NULL OR TransacaoID <> ?) "
                       "GROUP BY SituacaoID")
            .arg(somaDinheiroSQL(QStringLiteral("ValorOriginalSaldo"), banco.engine())),
        {kParcelaAberta, kParcelaAtrasada, pessoa, unidade, exceto}));
    if (!somas.ok())
        return Lido<CreditoCliente>::falha(somas.error());
    // The grouping yields at most one row for open and one for overdue, and no row leaves both
    // sums at 0. Installments with no transaction are counted too.
    while (somas.next())
        (gfNuloInteiro(somas.value(0)) == kParcelaAberta ? c.aVencer : c.emAtraso) = somaDinheiroLida(somas.value(1));
    return c;
}

} // namespace tarvelune::transacoes
