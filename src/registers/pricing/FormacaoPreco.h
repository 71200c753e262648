#pragma once
#include "common/money/Dinheiro.h"

#include <optional>

namespace tarvelune::cadastros {

// The inputs of the cost-plus pricing worksheet of an item: the purchase and
// its taxes (A), the monthly fixed costs (B) and sales (C) and the
// percentages that weigh on the sale price (D). Rates and percentages carry
// two decimals (the ICMS rate four).
struct EntradaFormacaoPreco {
    Dinheiro valorCompra;
    Quantidade aliquotaIPI;
    Dinheiro valorIPI;
    Quantidade aliquotaICMS;
    Dinheiro valorICMS;
    Dinheiro frete;
    Quantidade aliquotaICMSFrete;
    Dinheiro valorICMSFrete;
    Dinheiro outrosCustos;
    Dinheiro custosFixosMensais; // B
    Dinheiro vendasMensais;      // C
    Quantidade dIPI;
    Quantidade dICMS;
    Quantidade dSimples;
    Quantidade dComissao;
    Quantidade dFrete;
    Quantidade dCustoFinanceiro;
    Quantidade dLucro;
};

// Each step of the computation. Every partial sum is kept to the cent; the
// divisor and the multiplier are rounded to four decimals before they are
// used, so the price follows the rounded multiplier (33 % of incidences on a
// cost of 98,40 gives 146,86, not 146,87).
struct ResultadoFormacaoPreco {
    Dinheiro totalCompra;
    Dinheiro custoTotal;
    Quantidade custoFixoSobreVenda; // % of B over C, two decimals
    Quantidade totalIncidencias;    // D, two decimals
    // Set when the incidences leave a positive divisor (D above 0, below 100).
    std::optional<Quantidade> divisor;       // E1 = (100 - D) / 100
    std::optional<Quantidade> multiplicador; // E = (100 / E1) / 100
    std::optional<Dinheiro> precoCalculado;  // F = total cost x E
    // D of 100 % or more leaves no price: nothing sold above it covers it.
    bool incidenciasExcessivas = false;
};

ResultadoFormacaoPreco calcularFormacaoPreco(const EntradaFormacaoPreco& entrada);

// A tax value from its rate over a base, and the rate (two decimals) from a
// value; no rate without a value and a base.
Dinheiro valorPorAliquota(const Quantidade& aliquota, const Dinheiro& base);
std::optional<Quantidade> aliquotaPorValor(const Dinheiro& valor, const Dinheiro& base);

// Whether a price is below the item's total cost (a loss on every sale).
bool precoAbaixoDoCusto(const Dinheiro& preco, const Dinheiro& custoTotal);

} // namespace tarvelune::cadastros
