#pragma once
#include "common/money/Dinheiro.h"

#include <QString>

namespace tarvelune {

// Numbers and money amounts written out in Portuguese words, as printed on
// notes and duplicatas.

// 0 to 999 ("cento e vinte e um", "cem"); 0 and numbers outside the range
// give empty text.
QString gfNumeroExtenso(int numero);

// The amount in words with "reais" and "centavos" ("um mil e duzentos e
// trinta e quatro reais e cinquenta e seis centavos"); 0 gives empty text.
// Amounts from one trillion up and negative amounts cannot be written: the
// result is empty and `dentroDaFaixa` (when given) is set to false; it is
// true otherwise.
QString gfValorExtenso(const Dinheiro& valor, bool* dentroDaFaixa = nullptr);

} // namespace tarvelune
