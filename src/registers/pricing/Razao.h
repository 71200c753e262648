#pragma once
#include "common/money/Dinheiro.h"

namespace tarvelune::cadastros {

// num / den with `casas` decimals (0 to 5), rounded half away from zero, in
// whole numbers: ratios of amounts and percentage factors stay exact. Zero
// for a zero den; beyond the range, the nearest end.
Quantidade quociente(qint64 num, qint64 den, int casas);

// A percentage as the factor of what it leaves, (100 - p) / 100, and as its
// own factor, p / 100, both rounded to two decimals (12,5 leaves 0,88).
Quantidade fatorRestante(const Quantidade& percentual);
Quantidade fatorDoPercentual(const Quantidade& percentual);

} // namespace tarvelune::cadastros
