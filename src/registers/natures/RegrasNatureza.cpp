/*
 * Maps a nature's direction to the direction of the chart of accounts, reads an account only when
 * it matches that mapped direction, and saves a nature through the register's rules. While saving,
 * it also clears the counter-sale flag on the other natures in the same write.
 */
#include "registers/natures/RegrasNatureza.h"

#include "common/messages/MostrarResultado.h"
#include "common/sql/NullValues.h"
#include "common/ui/NomesJanelas.h"
#include "platform/db/Database.h"
#include "common/sql/UnidadeTrabalho.h"

namespace tarvelune::cadastros {

qint64 sensoPlanoDaNatureza(qint64 sensoNatureza)
{
    // Only 1 and 2 swap, so 2 (a sale) gives 1 and 1 gives 2; 3 and any other value come back
    // unchanged.
    switch (sensoNatureza) {
    case 1:
        return 2;
    case 2:
        return 1;
    default:
        return sensoNatureza;
    }
}

Resultado contaParaNatureza(Database& banco, qint64 conta, qint64 sensoNatureza, std::optional<ContaPlano>& encontrada)
{
    // Reset first, so that a failed query or a missing row never leaves an account from an earlier
    // call.
    encontrada.reset();
    Rows rows = banco.query(SqlStatement(
        "SELECT PlanoContaID, Descricao FROM PlanoConta  WHERE PlanoContaID = ? AND SensoPlanoID = ?",
        {conta, sensoPlanoDaNatureza(sensoNatureza)}));
    if (!rows.ok())
        return falhaInesperada(rows.error(), QStringLiteral("btnListarPlano_Click"), janelas::frmNatur);
    // Only the first row is read. No row still counts as success, with `encontrada` left empty.
    if (rows.next())
        encontrada = ContaPlano{gfNuloInteiro(rows.value(QStringLiteral("PlanoContaID"))),
                                gfNuloTexto(rows.value(QStringLiteral("Descricao")))};
    return Resultado::sucesso(conta);
}

Resultado gravarNatureza(const RegrasCadastro& regras, qint64 id, const QVariantMap& valores,
                         const ContextoOperacao& contexto, const EscritaComplementar& depois)
{
    // Read from the values before the save, so that the extra write runs only when this nature is
    // marked counter-sale.
    const bool frenteCaixa = gfNuloSimNao(valores.value(QStringLiteral("FrenteCaixa")));
    return regras.gravar(id, valores, contexto, [&](Escrita& escrita) {
        // Sets FrenteCaixa to 0 on every Natureza row, this one included. When the flag is off, it
        // succeeds without writing.
        return frenteCaixa ? escrita.executar(SqlStatement("UPDATE Natureza SET FrenteCaixa = 0")) : Resultado::sucesso();
    }, depois);
}

} // namespace tarvelune::cadastros
