#pragma once
#include <QtGlobal>

#include <optional>

namespace tarvelune::exato {

// Exact arithmetic on scaled integers (centavos, units of 10^-casas). A
// product of two 64-bit values is held whole (128 bits, built from standard
// 64-bit halves) and a quotient is rounded once by the one rule, half away
// from zero; nothing passes through a double.

// 10^expoente for expoente 0..18.
qint64 potencia10(int expoente);

// a + b, a - b and a * b; no value when the result does not fit in 64 bits.
std::optional<qint64> somar(qint64 a, qint64 b);
std::optional<qint64> subtrair(qint64 a, qint64 b);
std::optional<qint64> multiplicar(qint64 a, qint64 b);

// a * b / c, rounded once. No value when c is 0 or the result does not fit.
std::optional<qint64> multiplicarDividir(qint64 a, qint64 b, qint64 c);
// The same, but a result beyond the range becomes the nearest end (0 when c
// is 0): for values that saturate rather than fail.
qint64 multiplicarDividirLimitado(qint64 a, qint64 b, qint64 c);

// valor * (numerador / denominador)^expoente, rounded once at the end: every
// power is kept whole, however many digits it takes (compound interest over
// hundreds of periods). numerador and denominador must be positive and
// expoente between 0 and kMaiorExpoente; no value for any other or when the
// result does not fit.
inline constexpr int kMaiorExpoente = 9999;
std::optional<qint64> multiplicarPotencia(qint64 valor, qint64 numerador, qint64 denominador, int expoente);

} // namespace tarvelune::exato
