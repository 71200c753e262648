#pragma once
#include "common/money/Dinheiro.h"

#include <QString>

namespace tarvelune::loja {

// The numbers of the web-store files. Decimal text: two decimals after a
// ".", no thousands separator ("1234.50", "0.00", "-1.50").
QString textoDecimal(const Quantidade& valor);
QString textoDecimal(const Dinheiro& valor);
// Whole-number text: the value in thousandths, digits only ("250" for 0,25);
// empty for 0.
QString textoMilesimos(const Quantidade& valor);

} // namespace tarvelune::loja
