#pragma once
#include <QtGlobal>

#include <optional>

namespace tarvelune::cadastros {

// The inputs of the cost-plus pricing worksheet of an item: the purchase and
// its taxes (A), the monthly fixed costs (B) and sales (C) and the
// percentages that weigh on the sale price (D).
struct EntradaFormacaoPreco {
    double valorCompra = 0;
    double aliquotaIPI = 0;
    double valorIPI = 0;
    double aliquotaICMS = 0;
    double valorICMS = 0;
    double frete = 0;
    double aliquotaICMSFrete = 0;
    double valorICMSFrete = 0;
    double outrosCustos = 0;
    double custosFixosMensais = 0; // B
    double vendasMensais = 0;      // C
    double dIPI = 0;
    double dICMS = 0;
    double dSimples = 0;
    double dComissao = 0;
    double dFrete = 0;
    double dCustoFinanceiro = 0;
    double dLucro = 0;
};

// Each step of the computation. Every partial sum is kept to the cent and the
// next step works on that figure; the divisor and the multiplier are rounded
// to four decimals before they are used, so the price follows the rounded
// multiplier (33 % of incidences on a cost of 98,40 gives 146,86).
struct ResultadoFormacaoPreco {
    double totalCompra = 0;
    double custoTotal = 0;
    double custoFixoSobreVenda = 0; // % of B over C
    double totalIncidencias = 0;    // D
    // Set when the incidences leave a positive divisor (D between 0 and 100).
    std::optional<double> divisor;       // E1 = (100 - D) / 100
    std::optional<double> multiplicador; // E = (100 / E1) / 100
    std::optional<double> precoCalculado; // F = total cost x E
    // D of 100 % or more leaves no price: nothing can be sold above it.
    bool incidenciasExcessivas = false;
};

ResultadoFormacaoPreco calcularFormacaoPreco(const EntradaFormacaoPreco& entrada);

// A tax value from its rate over a base, and the rate from a value.
double valorPorAliquota(double aliquota, double base);
std::optional<double> aliquotaPorValor(double valor, double base);

// Whether a price is below the item's total cost (a loss on every sale).
bool precoAbaixoDoCusto(double preco, double custoTotal);

} // namespace tarvelune::cadastros
