#pragma once
#include "common/outcome/Lido.h"

#include <QList>
#include <QString>

namespace tarvelune::nfe {

// The DANFE's barcode of the access key: Code-128, set C (pairs of digits),
// encoded by the zint library, as its modules from left to right (true = a
// bar), without the quiet zones. 44 digits give 277 modules.
Lido<QList<bool>> modulosCodigoBarras(const QString& digitos);

} // namespace tarvelune::nfe
