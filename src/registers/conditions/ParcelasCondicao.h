#pragma once
#include "registers/conditions/CondicaoPagamento.h"

#include <QList>

namespace tarvelune::condicoes {

// The installment amounts a condition makes of a total, in order: the down
// payment first (a percentage of the total, or an equal share), then the
// rest, with the condition's interest (worked out exactly, then rounded once
// to the cent), in equal parts rounded to the cent,
// the last part taking what remains. They add up to the total plus the
// interest. No installments for a total of zero or a condition without any.
QList<Dinheiro> parcelasDaCondicao(const Dinheiro& total, const CondicaoPagamento& condicao);

} // namespace tarvelune::condicoes
