#pragma once
#include "transactions/sales/Transacao.h"

namespace tarvelune::transacoes {

// The taxes of a service line on its taxed amount (see brutoTributavel): the
// ISS, retained or to pay, and each federal retention the service retains,
// every value rounded once to the cent. Negative rates count as 0.
ValoresServico impostosDoServico(const Dinheiro& bruto, const TributacaoServico& tributacao);

// The quantity a service is taxed on: the billed quantity taken as a whole
// number (Quantidade::comoInteiro: 1,5 is 2, 2,5 is 2, 2,51 is 3).
Quantidade quantidadeTributavel(const Quantidade& quantidade);

// What a service line is taxed on: the whole-number quantity times the unit
// value, to the cent (the line's subtotal keeps the billed quantity).
Dinheiro brutoTributavel(const LinhaServico& linha);

// Retentions below these totals are not retained: the totals become 0 (the
// lines keep their values).
inline constexpr Dinheiro kMinimoIRRF = Dinheiro::deCentavos(1000);
inline constexpr Dinheiro kMinimoINSS = Dinheiro::deCentavos(2900);

} // namespace tarvelune::transacoes
