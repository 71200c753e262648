#pragma once
#include "common/money/Dinheiro.h"

#include <QString>

namespace tarvelune::nfe {

// A text as the layout takes it: characters outside Latin-1 replaced by their
// letter without its accent (or dropped), line breaks and runs of spaces as
// one space, trimmed, and cut to `largura` characters. (libxml2 escapes the
// markup characters when the text goes into the document.)
QString textoNFe(const QString& texto, int largura);

// Only the digits of a text (a CNPJ, a CEP, a telephone).
QString digitos(const QString& texto);

// Values with "." and the decimals the layout fixes.
QString valorNFe(Dinheiro valor);                    // 2 decimals: "1234.50"
QString decimalNFe(const Quantidade& valor, int casas); // "2.0000" with 4

} // namespace tarvelune::nfe
