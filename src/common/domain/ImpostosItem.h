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
    // The line's gross is quantity x unit value, exactly.
    Quantidade valorUnitario = Quantidade::de(0, 5);
    Quantidade quantidade = Quantidade::de(0, 2);
    TributacaoItem tributacao;
    bool consumidorFinal = false;     // the IPI enters the ICMS base
    RegimeICMS regime;                // the company's
    // Values the user typed: they stand instead of the computed ones, and
    // the typed IPI is the one the ICMS base of a final consumer includes;
    // the substitution ICMS is always worked out from the computed ICMS.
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
// 100. Each base is the exact gross (never rounded first) less its
// reduction; each tax is that exact base times the rate as given (never a
// rate rounded first), and bases and taxes are rounded once as they are
// kept. A base whose tax is 0 is 0. The substitution base is the ICMS base
// plus the margin, to the cent, and its ICMS that base times the rate, to the
// cent; separated, the substitution ICMS is what it exceeds the computed own
// ICMS by, never below 0; not separated, the own ICMS and its base are 0.
ImpostosItem impostosDoItem(const EntradaImpostosItem& entrada);

// base x rate / 100 with `casas` decimals, rounded once (the freight's ICMS).
Quantidade percentualComCasas(const Dinheiro& base, const Quantidade& taxa, int casas);

// The decimals an ICMS value is kept with: four under the Simples
// percentage, else to the cent.
inline int casasICMS(const RegimeICMS& regime)
{
    return regime.icmsComQuatroCasas() ? 4 : 2;
}

} // namespace tarvelune
