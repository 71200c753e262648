/*
 * Reads the company's ICMS regime from the configuration table into a RegimeICMS, and returns the
 * query's error when the read fails.
 */
#include "common/domain/RegimeICMS.h"

#include "common/sql/NullValues.h"
#include "platform/db/Database.h"

namespace tarvelune {

Lido<RegimeICMS> lerRegimeICMS(Database& banco)
{
    // One row per company; the first unit's row (party 7) when there are more.
    Rows r = banco.query(SqlStatement("SELECT PercentualICMS, OptanteSimplesFederal, ClienteID FROM Configuracao"));
    if (!r.ok())
        return Lido<RegimeICMS>::falha(r.error());
    QVariant percentual;
    QVariant optante;
    bool achada = false;
    while (r.next()) {
        const bool primeiraUnidade = gfNuloInteiro(r.value(2)) == 7;
        // Until a party-7 row is seen, each row replaces the values, so without one the last row
        // read is kept. After such a row, only party-7 rows replace them.
        if (!achada || primeiraUnidade) {
            percentual = r.value(0);
            optante = r.value(1);
        }
        achada = achada || primeiraUnidade;
    }
    RegimeICMS regime;
    const Quantidade simples = Quantidade::deVariant(percentual, 5);
    // A null or invalid percentage, or -1, leaves the regime without the Simples percentage.
    if (!percentual.isNull() && percentual.isValid() && simples != Quantidade::inteiro(-1))
        regime.simplesICMS = simples;
    // Any positive stored value means the company opts in.
    regime.optanteSimplesFederal = gfNuloInteiro(optante) > 0;
    return regime;
}

} // namespace tarvelune
