#pragma once
#include "transactions/sales/Transacao.h"

namespace tarvelune::transacoes {

// The taxes of a service line on its billed amount (quantity x unit value,
// to the cent, the quantity as billed): the ISS, retained or to pay, and each
// federal retention the service retains, every value rounded once to the
// cent. Negative rates count as 0.
ValoresServico impostosDoServico(const Dinheiro& bruto, const TributacaoServico& tributacao);

// Retentions below these totals are not retained: the totals become 0 (the
// lines keep their values).
inline constexpr Dinheiro kMinimoIRRF = Dinheiro::deCentavos(1000);
inline constexpr Dinheiro kMinimoINSS = Dinheiro::deCentavos(2900);

} // namespace tarvelune::transacoes
