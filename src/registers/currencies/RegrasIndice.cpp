/*
 * Reads, checks, writes and deletes the rate rows of the IndiceMonetario table. The readers clear
 * their out-parameter first, then fill it from the query. Any query failure goes through
 * falhaInesperada, tagged with the routine's name and this window's name. gravarIndice gives
 * gravarLinhaDeLista three things: verificarIndice as its check, a builder that makes the INSERT
 * from a new key, and a ready UPDATE for an existing rate.
 */
#include "registers/currencies/RegrasIndice.h"

#include "common/messages/MostrarResultado.h"
#include "common/sql/NullValues.h"
#include "common/sql/Statements.h"
#include "common/ui/NomesJanelas.h"
#include "platform/db/Database.h"
#include "registers/pattern/GravacaoTransacional.h"

namespace tarvelune::cadastros {

namespace {

const QString kJanela = janelas::frmtmoed;

// Builds a rate from the columns of the row the cursor is on, so callers must call next() first.
IndiceMonetario lido(const Rows& rows)
{
    return {gfNuloInteiro(rows.value(QStringLiteral("IndiceMonetarioID"))), gfNuloData(rows.value(QStringLiteral("Data"))),
            Dinheiro::deVariant(rows.value(QStringLiteral("ValorEmMoedaCorrente")))};
}

} // namespace

Resultado indicesDaMoeda(Database& banco, qint64 moeda, QList<IndiceMonetario>& indices)
{
    // Cleared up front, so a failed read leaves an empty list and no stale rates from an earlier
    // currency.
    indices.clear();
    Rows rows = banco.query(
        SqlStatement("SELECT *  FROM IndiceMonetario Where MoedaID = ? ORDER BY data DESC", {moeda}));
    if (!rows.ok())
        return falhaInesperada(rows.error(), QStringLiteral("msMontarGrade"), kJanela);
    while (rows.next())
        indices.append(lido(rows));
    // Ok carries the currency key, not a rate key.
    return Resultado::sucesso(moeda);
}

Resultado lerIndice(Database& banco, qint64 id, std::optional<IndiceMonetario>& indice)
{
    // Reset first: a key that matches no row still gives Ok, but with nothing in `indice`.
    indice.reset();
    Rows rows = banco.query(SqlStatement(
        "SELECT  IndiceMonetarioID,  Data,  ValorEmMoedaCorrente  FROM IndiceMonetario WHERE IndiceMonetarioID = ?",
        {id}));
    if (!rows.ok())
        return falhaInesperada(rows.error(), QStringLiteral("grdIndice_Click"), kJanela);
    // IndiceMonetarioID is the filter, so only the first row is read.
    if (rows.next())
        indice = lido(rows);
    return Resultado::sucesso(id);
}

Resultado verificarIndice(Database& banco, qint64 moeda, const QDate& data, qint64 id)
{
    SqlStatement consulta(" select IndiceMonetarioID from IndiceMonetario where Data = ? AND MoedaID = ?",
                          {data, moeda});
    // For an id of 0 (a new rate) there is no row to leave out. For rate 7, row 7 is left out, so
    // saving it again with its own date is not a duplicate.
    if (id != 0)
        consulta.append(" and IndiceMonetarioID <> ?", {id});
    Rows rows = banco.query(consulta);
    if (!rows.ok())
        return falhaInesperada(rows.error(), QStringLiteral("btnGravarIndice_Click"), kJanela);
    // Any matching row counts as a duplicate.
    if (rows.next())
        return Resultado::duplicado(QStringLiteral("Data"), QStringLiteral("Registro já existe no banco de dados central."));
    return Resultado::sucesso(id);
}

Resultado gravarIndice(qint64 id, qint64 moeda, const QDate& data, Dinheiro valor, const ContextoOperacao& contexto)
{
    // The lambdas capture by reference, so they are only valid while this call runs.
    return gravarLinhaDeLista(
        contexto, QStringLiteral("IndiceMonetario"), moeda, id,
        [&](Database& banco) { return verificarIndice(banco, moeda, data, id); },
        [&](qint64 novo) {
            return SqlStatement("INSERT INTO IndiceMonetario (UnidadeOperacionalID,IndiceMonetarioID, MoedaID, data, "
                                "ValorEmMoedaCorrente) VALUES (?, ?, ?, ?, ?)",
                                {contexto.unidade, novo, moeda, data, valor.paraVariant()});
        },
        SqlStatement("UPDATE IndiceMonetario SET data = ?, ValorEmMoedaCorrente = ? WHERE IndiceMonetarioID = ?",
                     {data, valor.paraVariant(), id}));
}

Resultado excluirIndice(qint64 id, const ContextoOperacao& contexto)
{
    // The delete runs with no existence or duplicate check.
    return comChave(executarGravacao(SqlStatement("DELETE FROM IndiceMonetario WHERE IndiceMonetarioID = ?", {id}),
                                     contexto),
                    id);
}

} // namespace tarvelune::cadastros
