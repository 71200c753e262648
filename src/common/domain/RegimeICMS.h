#pragma once
#include "common/money/Dinheiro.h"
#include "common/outcome/Lido.h"

#include <optional>

namespace tarvelune {

class Database;

// How the company pays ICMS, which every item line's taxes depend on.
struct RegimeICMS {
    // The company's fixed ICMS percentage under the state Simples regime,
    // with its five stored decimals (ICMS values are then kept with four
    // decimals); none when the column holds -1.
    std::optional<Quantidade> simplesICMS;
    // Under the federal Simples: no own ICMS on any line.
    bool optanteSimplesFederal = false;

    bool icmsComQuatroCasas() const { return simplesICMS.has_value(); }
};

// The company's regime (Configuracao: PercentualICMS, and OptanteSimplesFederal
// of the first unit's row). A failed read is a failure.
Lido<RegimeICMS> lerRegimeICMS(Database& banco);

} // namespace tarvelune
