/*
 * Finds the highest note number a unit has given, read from the texts of its receipts sent in a
 * batch and of its electronic notes.
 */
#include "rps/numeros/NumeracaoNFe.h"

#include "common/sql/NullValues.h"
#include "platform/db/Database.h"
#include "platform/db/SqlStatement.h"
#include "rps/numeros/NumeroNota.h"

#include <algorithm>

namespace tarvelune::rps {

Lido<qint64> maiorNumeroNFe(Database& banco, qint64 unidade)
{
    // The numbers are texts (formatted, of any width): compared as numbers here.
    Rows r = banco.query(SqlStatement(
        "SELECT NumeroNota FROM RPS WHERE UnidadeOperacionalID = ? AND NumeroNota IS NOT NULL "
        "UNION ALL SELECT NumeroNota FROM NotaFiscal WHERE UnidadeOperacionalID = ? AND NotafiscalEletronica <> 0",
        {unidade, unidade}));
    if (!r.ok())
        return Lido<qint64>::falha(r.error());
    // Starting at 0 gives 0 when no row has digits; texts with no digits are skipped, and "00012"
    // and "9" give 12 because they are compared as numbers.
    qint64 maior = 0;
    while (r.next())
        if (const std::optional<qint64> n = lerNumeroNota(gfNuloTexto(r.value(0))))
            maior = std::max(maior, *n);
    return maior;
}

} // namespace tarvelune::rps
