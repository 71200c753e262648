#include "registers/conditions/ParcelasCondicao.h"

#include "common/money/Exato.h"

#include <limits>

namespace tarvelune::condicoes {

namespace {

// The rest with the condition's interest, rounded once to the cent. The
// monthly rate over the condition's period, t = taxa / 100 / 30 * periodo, is
// the ratio acrescimo / base of whole numbers (the rate in its own units), so
// compounding (1 + t)^n and the simple 1 + t * n stay exact. The exponent (or
// multiplier) is n, the condition's number of installments, the down payment
// included (the down payment itself bears none).
// Beyond the range: the nearest end. A rate that takes everything away (the
// checks refuse a negative one) leaves the rest as it is.
Dinheiro comJuros(const Dinheiro& resto, const CondicaoPagamento& c, int n)
{
    const qint64 base = exato::potencia10(c.taxaJuros.casas() + 2) * 30;
    const qint64 limite = resto.isNegativo() ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    const std::optional<qint64> acrescimo = exato::multiplicar(c.taxaJuros.unidades(), c.periodo);
    std::optional<qint64> centavos;
    if (c.juros == Juros::Compostos) {
        const std::optional<qint64> fator = acrescimo ? exato::somar(base, *acrescimo) : std::nullopt;
        if (fator && *fator <= 0)
            return resto;
        centavos = fator ? exato::multiplicarPotencia(resto.centavos(), *fator, base, n) : std::nullopt;
    } else {
        const std::optional<qint64> total = acrescimo ? exato::multiplicar(*acrescimo, n) : std::nullopt;
        const std::optional<qint64> fator = total ? exato::somar(base, *total) : std::nullopt;
        centavos = fator ? exato::multiplicarDividir(resto.centavos(), *fator, base) : std::nullopt;
    }
    return Dinheiro::deCentavos(centavos.value_or(limite));
}

} // namespace

std::optional<QList<Dinheiro>> parcelasDaCondicao(const Dinheiro& total, const CondicaoPagamento& c)
{
    const int n = c.quantidadeParcelas;
    if (n < 1 || total.isZero())
        return QList<Dinheiro>{};
    const bool comEntrada = c.entrada != Entrada::Sem;
    Dinheiro entrada;
    if (comEntrada) {
        if (c.entrada == Entrada::Percentual && !c.percentualEntrada.isZero())
            entrada = total.percentual(c.percentualEntrada);
        else
            entrada = total.dividir(n).constFirst();
    }
    Dinheiro resto = total - entrada;
    // The down payment is paid now: the rest is spread over the installments
    // after it, and bears interest over all n periods of the condition.
    const int restantes = comEntrada ? n - 1 : n;
    if (resto > Dinheiro() && restantes < 1)
        return std::nullopt;
    if (c.juros != Juros::Sem && !resto.isZero())
        resto = comJuros(resto, c, n);
    QList<Dinheiro> parcelas;
    if (entrada > Dinheiro())
        parcelas.append(entrada);
    if (resto > Dinheiro())
        for (const Dinheiro& parte : resto.dividir(restantes))
            if (!parte.isZero())
                parcelas.append(parte);
    return parcelas;
}

} // namespace tarvelune::condicoes
