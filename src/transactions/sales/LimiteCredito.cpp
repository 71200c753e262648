#include "transactions/sales/LimiteCredito.h"

namespace tarvelune::transacoes {

Dinheiro emAbertoNaTransacao(const Transacao& t)
{
    Dinheiro soma;
    for (const Parcela& p : t.parcelas)
        if (p.sensoLancamento == 1 && (p.situacao == kParcelaAberta || p.situacao == kParcelaAtrasada))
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
    const Dinheiro disponivel = c.limite - (c.aVencer + c.emAtraso + daTransacao);
    if (disponivel < Dinheiro::deCentavos(100))
        return Resultado::recusado(QStringLiteral("txtCliente"), mensagemLimiteCredito());
    return Resultado::sucesso();
}

} // namespace tarvelune::transacoes
