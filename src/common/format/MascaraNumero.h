#pragma once
#include <QString>

namespace tarvelune {

// A whole number in a picture of zeros and "#": from the first "0" on every
// place shows a digit ("0####" gives 00042 for 42, "000000" gives 000042); a
// text that is not a whole number stays as it is, trimmed.
QString formatarNumeroMascara(const QString& numero, const QString& mascara);

} // namespace tarvelune
