#pragma once
#include "common/money/Dinheiro.h"
#include "common/outcome/Resultado.h"

namespace tarvelune {

// The limits a register puts on what it stores: an amount, a price or a
// rate is never below zero; a discount, a commission or a municipal tax is
// a percentage from 0 to 100. Refused on the column, with the text the
// window's check shows for the field named `legenda`.
Resultado naoNegativo(const QString& coluna, const QString& legenda, const Quantidade& valor);
Resultado naoNegativo(const QString& coluna, const QString& legenda, const Dinheiro& valor);
Resultado percentualValido(const QString& coluna, const QString& legenda, const Quantidade& valor);

} // namespace tarvelune
