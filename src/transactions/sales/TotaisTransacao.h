#pragma once
#include "transactions/sales/ParametrosFiscais.h"
#include "transactions/sales/Transacao.h"

namespace tarvelune::transacoes {

// The "Desconto Total" of the item lines: what each line sold below its
// list price comes to (list subtotal less the line's subtotal).
Dinheiro descontoTotal(const QList<LinhaItem>& itens);

// The discount the transaction document prints: the item lines at list
// price less the lines as sold (a line sold above its list price takes from
// it), 0 when that is negative.
Dinheiro descontoDoDocumento(const QList<LinhaItem>& itens);

// The header totals, each the sum of the values the lines store (and print),
// never a sum recomputed from unrounded products:
// - items: the subtotals (at list price when the company prints the special
//   discount and there is one), IPI, ICMS, bases and substitution; the
//   freight adds its ICMS and its base when the company taxes freight;
// - services: the subtotals and each tax or retention; an IRRF or INSS total
//   at or below its minimum is not retained;
// - the transaction: item subtotals, IPI, substitution ICMS, freight, service
//   subtotals, insurance and other expenses. Retentions do not reduce it.
TotaisCabecalho totaisDaTransacao(const Transacao& transacao, const ParametrosFiscais& parametros);

} // namespace tarvelune::transacoes
