#include "registers/conditions/ParcelasCondicao.h"

#include <cmath>

namespace tarvelune::condicoes {

QList<Dinheiro> parcelasDaCondicao(const Dinheiro& total, const CondicaoPagamento& c)
{
    const int n = c.quantidadeParcelas;
    if (n < 1 || total.isZero())
        return {};
    const bool comEntrada = c.entrada != Entrada::Sem;
    Dinheiro entrada;
    if (comEntrada) {
        if (c.entrada == Entrada::Percentual && !c.percentualEntrada.isZero())
            entrada = total.percentual(c.percentualEntrada);
        else
            entrada = total.dividir(n).constFirst();
    }
    Dinheiro resto = total - entrada;
    if (c.juros != Juros::Sem && !resto.isZero()) {
        // The monthly rate over the condition's period; the exponent (or
        // multiplier) is the number of installments, the down payment included.
        const double taxa = c.taxaJuros.paraDouble() / 30.0 * c.periodo / 100.0;
        const double fator = c.juros == Juros::Compostos ? std::pow(1.0 + taxa, n) : 1.0 + taxa * n;
        // One rounding of the whole product, on the centavos.
        resto = Dinheiro::deCentavos(static_cast<qint64>(std::llround(static_cast<long double>(resto.centavos()) * fator)));
    }
    QList<Dinheiro> parcelas;
    if (entrada > Dinheiro())
        parcelas.append(entrada);
    const int restantes = comEntrada ? n - 1 : n;
    if (resto > Dinheiro() && restantes >= 1)
        parcelas += resto.dividir(restantes);
    else if (resto > Dinheiro() && !parcelas.isEmpty())
        parcelas.last() += resto; // a single installment that is also the down payment
    return parcelas;
}

} // namespace tarvelune::condicoes
