/*
 * Turns ratios and percentages into fixed-point quantities. Both percentage helpers take the
 * percentage at five decimals and divide it by 100 at that same scale, through quociente.
 */
#include "registers/pricing/Razao.h"

#include "common/money/Exato.h"

namespace tarvelune::cadastros {

namespace {
constexpr qint64 kCemPorCento = 10000000; // 100 with five decimals
}

Quantidade quociente(qint64 num, qint64 den, int casas)
{
    casas = Quantidade::de(0, casas).casas(); // within 0..5
    return Quantidade::de(exato::multiplicarDividirLimitado(num, exato::potencia10(casas), den), casas);
}

Quantidade fatorRestante(const Quantidade& percentual)
{
    // For 12,5 the units are 1250000, leaving 8750000. That times 100 over 10000000 is 87,5, which
    // rounds to 88, that is 0,88.
    return quociente(kCemPorCento - percentual.comCasas(5).unidades(), kCemPorCento, 2);
}

Quantidade fatorDoPercentual(const Quantidade& percentual)
{
    return quociente(percentual.comCasas(5).unidades(), kCemPorCento, 2);
}

} // namespace tarvelune::cadastros
