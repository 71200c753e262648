#pragma once
#include "registers/pricing/FormacaoPreco.h"

#include <optional>

namespace tarvelune::cadastros {

// The stored worksheet of an item: its inputs and the divisor, multiplier
// and computed price as they were last saved.
struct PlanilhaPreco {
    EntradaFormacaoPreco entrada;
    Quantidade divisor;
    Quantidade multiplicador;
    Dinheiro precoCalculado;
};

std::optional<PlanilhaPreco> lerPlanilhaPreco(qint64 produto);

// Replaces the item's worksheet with these inputs and results (the divisor
// and multiplier with two decimals, as the table keeps them), in one database
// transaction. A worksheet whose incidences leave no price is not stored.
int gravarPlanilhaPreco(qint64 produto, const EntradaFormacaoPreco& entrada, const ResultadoFormacaoPreco& resultado,
                        int permissao);

} // namespace tarvelune::cadastros
