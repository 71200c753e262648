#include "common/money/Exato.h"

#include <limits>
#include <numeric>
#include <utility>
#include <vector>

namespace tarvelune::exato {

namespace {

constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();
constexpr quint64 kMeia = 0xffffffffu; // the low 32 bits

// An unsigned 128-bit value as two 64-bit halves.
struct Dupla {
    quint64 alto = 0;
    quint64 baixo = 0;
};

quint64 magnitude(qint64 v)
{
    return v < 0 ? 0 - static_cast<quint64>(v) : static_cast<quint64>(v);
}

Dupla produto(quint64 a, quint64 b)
{
    const quint64 a0 = a & kMeia, a1 = a >> 32, b0 = b & kMeia, b1 = b >> 32;
    const quint64 p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const quint64 meio = (p00 >> 32) + (p01 & kMeia) + (p10 & kMeia);
    return {p11 + (p01 >> 32) + (p10 >> 32) + (meio >> 32), (meio << 32) | (p00 & kMeia)};
}

void somarA(Dupla& d, quint64 parcela)
{
    d.baixo += parcela;
    if (d.baixo < parcela)
        ++d.alto;
}

// n / d and its remainder, by long division; no value when d is 0 or the
// quotient needs more than 64 bits.
std::optional<std::pair<quint64, quint64>> dividir(Dupla n, quint64 d)
{
    if (d == 0 || n.alto >= d)
        return std::nullopt;
    quint64 resto = n.alto;
    quint64 quociente = 0;
    for (int bit = 63; bit >= 0; --bit) {
        // The remainder's top bit, lost by the shift, still counts: with it
        // the true remainder is at least 2^64, so above d.
        const bool excedeu = (resto >> 63) != 0;
        resto = (resto << 1) | ((n.baixo >> bit) & 1u);
        quociente <<= 1;
        if (excedeu || resto >= d) {
            resto -= d;
            quociente |= 1u;
        }
    }
    return std::pair{quociente, resto};
}

// A magnitude with its sign as a qint64; no value beyond the range.
std::optional<qint64> comSinal(quint64 valor, bool negativo)
{
    if (negativo) {
        if (valor > static_cast<quint64>(kMax) + 1)
            return std::nullopt;
        return valor == 0 ? 0 : static_cast<qint64>(0 - valor);
    }
    if (valor > static_cast<quint64>(kMax))
        return std::nullopt;
    return static_cast<qint64>(valor);
}

// A whole number of any size: 32-bit digits, the least significant first.
using Longo = std::vector<quint32>;

void multiplicarLongo(Longo& n, quint64 fator)
{
    quint64 vaiUm = 0;
    for (quint32& digito : n) {
        Dupla parcial = produto(digito, fator);
        somarA(parcial, vaiUm);
        digito = static_cast<quint32>(parcial.baixo & kMeia);
        vaiUm = (parcial.alto << 32) | (parcial.baixo >> 32); // below 2^64: the product is below 2^96
    }
    for (; vaiUm != 0; vaiUm >>= 32)
        n.push_back(static_cast<quint32>(vaiUm & kMeia));
}

// n = floor(n / divisor), divisor > 0.
void dividirLongo(Longo& n, quint64 divisor)
{
    quint64 resto = 0;
    for (auto it = n.rbegin(); it != n.rend(); ++it) {
        if (divisor <= kMeia) {
            const quint64 atual = (resto << 32) | *it;
            *it = static_cast<quint32>(atual / divisor);
            resto = atual % divisor;
        } else {
            // resto < divisor, so the quotient of this step fits 32 bits.
            const auto [q, r] = *dividir({resto >> 32, (resto << 32) | *it}, divisor);
            *it = static_cast<quint32>(q);
            resto = r;
        }
    }
    while (!n.empty() && n.back() == 0)
        n.pop_back();
}

} // namespace

qint64 potencia10(int expoente)
{
    qint64 resultado = 1;
    for (int i = 0; i < expoente && i < 18; ++i)
        resultado *= 10;
    return resultado;
}

std::optional<qint64> somar(qint64 a, qint64 b)
{
    if ((b > 0 && a > kMax - b) || (b < 0 && a < kMin - b))
        return std::nullopt;
    return a + b;
}

std::optional<qint64> subtrair(qint64 a, qint64 b)
{
    if ((b < 0 && a > kMax + b) || (b > 0 && a < kMin + b))
        return std::nullopt;
    return a - b;
}

std::optional<qint64> multiplicar(qint64 a, qint64 b)
{
    const Dupla p = produto(magnitude(a), magnitude(b));
    if (p.alto != 0)
        return std::nullopt;
    return comSinal(p.baixo, (a < 0) != (b < 0));
}

std::optional<qint64> multiplicarDividir(qint64 a, qint64 b, qint64 c)
{
    if (c == 0)
        return std::nullopt;
    const quint64 divisor = magnitude(c);
    const auto divisao = dividir(produto(magnitude(a), magnitude(b)), divisor);
    if (!divisao)
        return std::nullopt;
    auto [quociente, resto] = *divisao;
    if (resto >= divisor - resto) { // 2 * resto >= divisor, without overflow
        if (quociente == std::numeric_limits<quint64>::max())
            return std::nullopt;
        ++quociente;
    }
    return comSinal(quociente, ((a < 0) != (b < 0)) != (c < 0));
}

qint64 multiplicarDividirLimitado(qint64 a, qint64 b, qint64 c)
{
    if (c == 0)
        return 0;
    if (const std::optional<qint64> exato = multiplicarDividir(a, b, c))
        return *exato;
    return ((a < 0) != (b < 0)) != (c < 0) ? kMin : kMax;
}

std::optional<qint64> multiplicarPotencia(qint64 valor, qint64 numerador, qint64 denominador, int expoente)
{
    if (numerador <= 0 || denominador <= 0 || expoente < 0 || expoente > kMaiorExpoente)
        return std::nullopt;
    if (valor == 0 || expoente == 0)
        return valor;
    // Smaller factors, the same power.
    const qint64 comum = std::gcd(numerador, denominador);
    numerador /= comum;
    denominador /= comum;
    const quint64 m = magnitude(valor);
    // Twice the value times every factor of the numerator, then divided by
    // every factor of the denominator: floor divisions in a row make the
    // floor of the whole quotient, so the one rounding happens at the end.
    Longo n{static_cast<quint32>(m & kMeia), static_cast<quint32>(m >> 32)};
    multiplicarLongo(n, 2);
    for (int i = 0; i < expoente; ++i)
        multiplicarLongo(n, static_cast<quint64>(numerador));
    for (int i = 0; i < expoente; ++i)
        dividirLongo(n, static_cast<quint64>(denominador));
    // floor(2q) -> q rounded half up (half away from zero on the magnitude).
    if (n.size() > 2)
        return std::nullopt;
    quint64 dobro = 0;
    for (std::size_t i = n.size(); i-- > 0;)
        dobro = (dobro << 32) | n[i];
    const quint64 arredondado = dobro / 2 + (dobro & 1u);
    return comSinal(arredondado, valor < 0);
}

} // namespace tarvelune::exato
