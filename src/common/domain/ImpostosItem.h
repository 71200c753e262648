#pragma once
#include "common/domain/RegimeICMS.h"
#include "common/money/Dinheiro.h"

#include <optional>

namespace tarvelune {

// The taxes of one item line: IPI, ICMS and ICMS substitution. The item
// lines of a sale and the general surcharge or discount over them both tax a
// line through impostosDoItem, so a line comes out the same whichever wrote it.
// What an item line is taxed with: its rates, and the item's base
// reductions and substitution margin.
struct TributacaoItem {
    Quantidade aliquotaIPI = Quantidade::de(0, 2);     // percent
    Quantidade reducaoBaseIPI = Quantidade::de(0, 2);  // percent taken off the IPI base
    Quantidade aliquotaICMS = Quantidade::de(0, 5);    // percent; the Simples percentage keeps its 5 decimals
    Quantidade reducaoBaseICMS = Quantidade::de(0, 2); // percent taken off the ICMS base
    Quantidade margemSubstituicao = Quantidade::de(0, 2); // added-value margin of the substitution, percent
    bool separarSubstituicao = false; // the substitution ICMS is what exceeds the own ICMS
    bool operator==(const TributacaoItem&) const = default;
};

struct EntradaImpostosItem {
    Dinheiro bruto;                   // the line total: quantity x unit value, to the cent
    TributacaoItem tributacao;
    bool consumidorFinal = false;     // the IPI enters the ICMS base
    RegimeICMS regime;                // the company's
    // Values the user typed: they stand instead of the computed ones, and
    // the typed IPI is the one the ICMS base of a final consumer includes.
    std::optional<Dinheiro> ipiDigitado;
    std::optional<Quantidade> icmsDigitado;
};

struct ImpostosItem {
    Dinheiro baseIPI;
    Dinheiro valorIPI;
    Dinheiro baseICMS;
    Quantidade valorICMS = Quantidade::de(0, 2); // 2 decimals, or 4 under the Simples percentage
    Dinheiro baseSubstituicao;
    Dinheiro valorSubstituicao;
};

// Negative rates and margins count as 0 and reductions are held within 0 to
// 100. Each base is the line total less its reduction, rounded once to the
// cent; each tax is its base times the rate as given (never a rate rounded
// first), rounded once. A base whose tax is 0 is 0. The substitution base is
// the ICMS base plus the margin; separated, the substitution ICMS is what it
// exceeds the own ICMS by, never below 0; not separated, the own ICMS and its
// base are 0.
ImpostosItem impostosDoItem(const EntradaImpostosItem& entrada);

// The decimals an ICMS value is kept with: four under the Simples
// percentage, else to the cent.
inline int casasICMS(const RegimeICMS& regime)
{
    return regime.icmsComQuatroCasas() ? 4 : 2;
}

} // namespace tarvelune
