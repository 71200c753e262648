#pragma once
#include "common/outcome/Resultado.h"
#include "transactions/sales/ParametrosFiscais.h"
#include "transactions/sales/ParcelasTransacao.h"
#include "transactions/sales/Transacao.h"

namespace tarvelune::transacoes {

// One item line priced and taxed: a line priced in another currency takes
// its unit value in reais from the rate; the taxes come from the one item
// tax rule (common/domain/ImpostosItem), the values the user typed kept.
void calcularLinhaItem(LinhaItem& linha, bool consumidorFinal, const ParametrosFiscais& parametros);

// One service line taxed on its whole-number quantity (ImpostosServico).
void calcularLinhaServico(LinhaServico& linha);

// The lines not yet stored as they stand (new or edited) and the header
// totals, without the installments.
void recalcularValores(Transacao& transacao, const ParametrosFiscais& parametros);

// The whole chain a change of a transaction runs, in memory: every line,
// the totals, then the installments from the new total and (with `baixar`)
// their automatic settlement. A refusal of the installments leaves them as
// they were.
Resultado recalcular(Transacao& transacao, const ParametrosFiscais& parametros, const OrigemParcelas& origem,
                     bool baixar = true);

} // namespace tarvelune::transacoes
