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

// The largest values the program stores. A DOUBLE column holds a value to
// its last digit up to 2^53 units, and a sum of a column in the engine adds
// whole units of the fifth decimal in 64 bits (somaExataSQL): quantities,
// unit prices and rates below a thousand million keep 10^14 units of the
// fifth decimal a row, so tens of thousands of rows still add exactly; an
// amount below a million million reais is 10^14 centavos, exact in its
// column, and a product of the largest quantity and price still fits the
// money type before it is refused.
inline constexpr qint64 kMaiorQuantidade = 999'999'999;  // whole part of a quantity, price or rate
inline constexpr qint64 kMaiorValor = 999'999'999'999;   // whole reais of an amount

// Within the magnitude above (either sign).
bool quantidadeNoLimite(const Quantidade& valor);
bool valorNoLimite(const Dinheiro& valor);
// The largest value as a user reads it: "999.999.999,99" for two decimals.
QString textoMaiorQuantidade(int casas);
QString textoMaiorValor();

// From 0 to the largest value, refused on the column as the window's check
// refuses the field: "O campo "Quantidade" deve estar entre 0 e 999.999.999,99."
Resultado quantidadeValida(const QString& coluna, const QString& legenda, const Quantidade& valor);
Resultado valorValido(const QString& coluna, const QString& legenda, const Dinheiro& valor);
// Within the largest value of either sign (a discount, negative when the
// price is above the list price; a total worked out from the lines).
Resultado quantidadeNoLimite(const QString& coluna, const QString& legenda, const Quantidade& valor);
Resultado valorNoLimite(const QString& coluna, const QString& legenda, const Dinheiro& valor);

} // namespace tarvelune
