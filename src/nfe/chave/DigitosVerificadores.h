#pragma once
#include <QString>

namespace tarvelune::nfe {

// The check digit of an access key's first 43 digits: modulo 11 with weights
// 2 to 9 from the right (starting again at 2 after 9); 0 when the remainder
// is 0 or 1, else 11 less the remainder. -1 when the text is not 43 digits.
int digitoChaveAcesso(const QString& digitos43);

// An IBGE municipality code: 7 digits whose last checks the first six
// (weights 1 and 2 alternating from the left, the digits of each product
// added, 10 less the sum's last digit). The few municipalities the IBGE
// created with another digit are accepted as they are.
bool codigoIBGEValido(qint64 codigo);
// The check digit of the first six digits of a municipality code.
int digitoIBGE(qint64 seisDigitos);

// A GTIN (EAN-8, UPC-12, EAN-13 or GTIN-14): digits only, of one of those
// lengths, with the last digit checking the rest (weights 3 and 1
// alternating from the right, 10 less the sum's last digit).
bool gtinValido(const QString& gtin);

// Whether the text is exactly `tamanho` digits.
bool somenteDigitos(const QString& texto, int tamanho);

} // namespace tarvelune::nfe
