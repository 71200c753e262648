#pragma once
#include "registers/conditions/CondicaoPagamento.h"

#include <QList>

#include <optional>

namespace tarvelune::condicoes {

// The installment amounts a condition makes of a total, in order: the down
// payment first (a percentage of the total, or an equal share), then the
// rest over the installments after it, with the condition's interest over
// its n periods, the down payment's included (worked out exactly, then
// rounded once to the cent), in equal
// parts rounded to the cent, the last part taking what remains. They add up
// to the total plus the interest, and none is 0,00 (10 % down on 0,01 is a
// single 0,01). No installments for a total of zero or a condition without
// any; no value when a rest remains and no installment is left for it (a
// down payment in percent with one installment).
std::optional<QList<Dinheiro>> parcelasDaCondicao(const Dinheiro& total, const CondicaoPagamento& condicao);

} // namespace tarvelune::condicoes
