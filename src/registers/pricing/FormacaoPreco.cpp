#include "registers/pricing/FormacaoPreco.h"

#include "common/format/BrNumber.h"

namespace tarvelune::cadastros {

namespace {

double centavos(double valor)
{
    return roundDecimal(valor, 2);
}

} // namespace

ResultadoFormacaoPreco calcularFormacaoPreco(const EntradaFormacaoPreco& e)
{
    ResultadoFormacaoPreco r;
    r.totalCompra = centavos(e.valorCompra + e.valorIPI);
    double custo = centavos(e.valorCompra);
    custo = centavos(custo + e.valorIPI);
    custo = centavos(custo - e.valorICMS);
    custo = centavos(custo + e.frete);
    custo = centavos(custo - e.valorICMSFrete);
    custo = centavos(custo + e.outrosCustos);
    r.custoTotal = custo;

    if (e.custosFixosMensais > 0 && e.vendasMensais > 0)
        r.custoFixoSobreVenda = centavos(e.custosFixosMensais * 100 / e.vendasMensais);
    double d = r.custoFixoSobreVenda;
    for (const double parcela : {e.dIPI, e.dICMS, e.dSimples, e.dComissao, e.dFrete, e.dCustoFinanceiro, e.dLucro})
        d = centavos(d + parcela);
    r.totalIncidencias = d;

    if (d >= 100) {
        r.incidenciasExcessivas = true;
        return r;
    }
    if (d > 0) {
        const double divisor = roundDecimal((100 - d) / 100, 4);
        if (divisor <= 0) {
            r.incidenciasExcessivas = true;
            return r;
        }
        const double multiplicador = roundDecimal((100 / divisor) / 100, 4);
        r.divisor = divisor;
        r.multiplicador = multiplicador;
        r.precoCalculado = centavos(custo * multiplicador);
    }
    return r;
}

double valorPorAliquota(double aliquota, double base)
{
    return centavos(aliquota / 100 * base);
}

std::optional<double> aliquotaPorValor(double valor, double base)
{
    if (valor <= 0 || base <= 0)
        return std::nullopt;
    return centavos(valor * 100 / base);
}

bool precoAbaixoDoCusto(double preco, double custoTotal)
{
    return custoTotal > 0 && centavos(preco) < centavos(custoTotal);
}

} // namespace tarvelune::cadastros
