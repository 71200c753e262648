#include "registers/pricing/Razao.h"

namespace tarvelune::cadastros {

namespace {
constexpr qint64 kCemPorCento = 10000000; // 100 with five decimals
}

Quantidade quociente(__int128 num, __int128 den, int casas)
{
    for (int i = 0; i < casas; ++i)
        num *= 10;
    if (den < 0) {
        num = -num;
        den = -den;
    }
    if (den == 0)
        return Quantidade::de(0, casas);
    const __int128 q = num >= 0 ? (2 * num + den) / (2 * den) : -((-2 * num + den) / (2 * den));
    return Quantidade::de(static_cast<qint64>(q), casas);
}

Quantidade fatorRestante(const Quantidade& percentual)
{
    return quociente(kCemPorCento - percentual.comCasas(5).unidades(), kCemPorCento, 2);
}

Quantidade fatorDoPercentual(const Quantidade& percentual)
{
    return quociente(percentual.comCasas(5).unidades(), kCemPorCento, 2);
}

} // namespace tarvelune::cadastros
