#pragma once
#include "common/outcome/Resultado.h"
#include "common/session/ContextoOperacao.h"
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

std::optional<PlanilhaPreco> lerPlanilhaPreco(Database& banco, qint64 produto);

// Replaces the item's worksheet with these inputs and results (the divisor
// and multiplier with two decimals, as the table keeps them), in one
// document under the context's permission; shows nothing. A worksheet whose incidences leave no price is
// not stored (Recusado).
Resultado gravarPlanilhaPreco(qint64 produto, const EntradaFormacaoPreco& entrada,
                              const ResultadoFormacaoPreco& resultado, const ContextoOperacao& contexto);

inline const QString kIncidenciasExcessivas = QStringLiteral("O total das incidências (D) deve ser menor do que 100,00.");

} // namespace tarvelune::cadastros
