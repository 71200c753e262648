#pragma once
#include "common/outcome/Lido.h"

namespace tarvelune {
class Database;
}

namespace tarvelune::rps {

// The highest NF-e number the unit has given: on its receipts sent in a
// batch (RPS.NumeroNota) and on its electronic notes; 0 when none. The next
// file starts above it, so no number repeats across files.
Lido<qint64> maiorNumeroNFe(Database& banco, qint64 unidade);

} // namespace tarvelune::rps
