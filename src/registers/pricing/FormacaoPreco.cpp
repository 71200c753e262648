/*
 * Computes the pricing worksheet in fixed-point arithmetic. calcularFormacaoPreco turns the inputs
 * into costs, the incidence total D and, only when D lies above 0 and below 100, the markup
 * divisor, multiplier and price. The small helpers convert between a tax rate and its value and
 * test a price against the cost.
 */
#include "registers/pricing/FormacaoPreco.h"

#include "registers/pricing/Razao.h"

namespace tarvelune::cadastros {

namespace {

const Quantidade kCem = Quantidade::de(100, 0);

} // namespace

ResultadoFormacaoPreco calcularFormacaoPreco(const EntradaFormacaoPreco& e)
{
    ResultadoFormacaoPreco r;
    r.totalCompra = e.valorCompra + e.valorIPI;
    r.custoTotal = e.valorCompra + e.valorIPI - e.valorICMS + e.frete - e.valorICMSFrete + e.outrosCustos;

    r.custoFixoSobreVenda = Quantidade::de(0, 2);
    // Fixed costs over monthly sales as a percentage: B of 2.000,00 and C of 10.000,00 give 200000
    // cents × 100 over 1000000 cents, 20.00. A zero or negative B or C leaves 0.
    if (e.custosFixosMensais > Dinheiro() && e.vendasMensais > Dinheiro())
        r.custoFixoSobreVenda = quociente(e.custosFixosMensais.centavos() * 100, e.vendasMensais.centavos(), 2);
    Quantidade d = r.custoFixoSobreVenda;
    for (const Quantidade& parcela : {e.dIPI, e.dICMS, e.dSimples, e.dComissao, e.dFrete, e.dCustoFinanceiro, e.dLucro})
        d = d + parcela.comCasas(2);
    r.totalIncidencias = d.comCasas(2);

    if (r.totalIncidencias >= kCem) {
        r.incidenciasExcessivas = true;
        return r;
    }
    // D at 0 or below leaves divisor, multiplier and price empty. With D = 20.00, unidades() is
    // 2000, the divisor 8000 at four decimals (0.8000) and the multiplier 10000 / 8000 = 1.2500.
    if (r.totalIncidencias > Quantidade()) {
        // (100 - D) / 100 with D in hundredths is exact in four decimals.
        const Quantidade divisor = Quantidade::de(10000 - r.totalIncidencias.unidades(), 4);
        // (100 / E1) / 100 = 1 / E1, rounded to four decimals.
        const Quantidade multiplicador = quociente(10000, divisor.unidades(), 4);
        r.divisor = divisor;
        r.multiplicador = multiplicador;
        r.precoCalculado = r.custoTotal.vezes(multiplicador);
    }
    return r;
}

Dinheiro valorPorAliquota(const Quantidade& aliquota, const Dinheiro& base)
{
    return base.percentual(aliquota);
}

std::optional<Quantidade> aliquotaPorValor(const Dinheiro& valor, const Dinheiro& base)
{
    // A zero or negative value or base gives no rate; otherwise 15,00 over 100,00 gives 1500 × 100
    // / 10000 = 15.00.
    if (valor <= Dinheiro() || base <= Dinheiro())
        return std::nullopt;
    return quociente(valor.centavos() * 100, base.centavos(), 2);
}

bool precoAbaixoDoCusto(const Dinheiro& preco, const Dinheiro& custoTotal)
{
    // A cost of zero or below never flags a price.
    return custoTotal > Dinheiro() && preco < custoTotal;
}

} // namespace tarvelune::cadastros
