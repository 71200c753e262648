#pragma once
#include "common/outcome/Resultado.h"
#include "transactions/sales/Transacao.h"

namespace tarvelune::transacoes {

// What a save checks against the largest values the program stores
// (common/domain/LimitesValor.h), on the field that holds each one.
//
// The lines a save prices (new or edited, and every line of a new
// transaction, an imported order's among them): quantity, unit price and
// rates from 0 to the largest quantity, the discount within it, the list
// price, a typed tax and the line's "Sub-Total" within the largest amount.
// Checked before the totals are added up, so that no sum passes 64 bits.
// The header's freight, insurance and other expenses from 0 to the largest
// amount.
Resultado verificarLimitesLinhas(const Transacao& transacao);
// After the recalculation: the totals and every installment within the
// largest amount.
Resultado verificarLimitesTotais(const Transacao& transacao);

} // namespace tarvelune::transacoes
