/*
 * Reads the fiscal settings a sale is priced and checked with. The ICMS regime is read first, and
 * its failure is returned before any query. Then one row of Configuracao is mapped field by field
 * onto ParametrosFiscais.
 */
#include "transactions/sales/ParametrosFiscais.h"

#include "common/sql/NullValues.h"
#include "platform/db/Database.h"

namespace tarvelune::transacoes {

Lido<ParametrosFiscais> lerParametrosFiscais(Database& banco)
{
    const Lido<RegimeICMS> regime = lerRegimeICMS(banco);
    if (!regime)
        return Lido<ParametrosFiscais>::falha(regime.erro());
    // The company's row; the first unit's when there are more.
    Rows r = banco.query(SqlStatement(
        "SELECT ClienteID, AliquotaFrete, ImprimirDescontoEspecial, UtilizarRevendedorConsumidor, AliquotaICMSProduto, "
        "BloqueioVendaNegativa, PermiteDuplicidadeItem, ObrigatoriedadeTransporte FROM Configuracao"));
    if (!r.ok())
        return Lido<ParametrosFiscais>::falha(r.error());
    ParametrosFiscais p;
    p.regime = *regime;
    bool achada = false;
    while (r.next()) {
        // A row is applied while no row with ClienteID 7 has been met, and after that only such
        // rows are. For example, ClienteIDs 3, 7, 5 give row 7, while 3, 5 give row 5. With no
        // rows, p keeps its defaults plus the regime.
        const bool primeiraUnidade = gfNuloInteiro(r.value(0)) == 7;
        if (achada && !primeiraUnidade)
            continue;
        p.aliquotaFrete = Quantidade::deVariant(r.value(1), 2);
        p.imprimirDescontoEspecial = gfNuloSimNao(r.value(2));
        p.utilizarRevendedorConsumidor = gfNuloSimNao(r.value(3));
        p.aliquotaICMSProduto = gfNuloSimNao(r.value(4));
        p.bloqueioVendaNegativa = gfNuloSimNao(r.value(5));
        p.permiteDuplicidadeItem = gfNuloSimNao(r.value(6));
        p.obrigatoriedadeTransporte = gfNuloSimNao(r.value(7));
        achada = achada || primeiraUnidade;
    }
    return p;
}

} // namespace tarvelune::transacoes
