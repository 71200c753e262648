/*
 * Converts foreign-currency prices to reais from the latest stored rate. gfUltimaCotacao reads a
 * currency's newest rate, valorEmReais converts a price only with a rate of that same currency,
 * and atualizarValoresEmReais rewrites ValorReais of each product whose default currency is the
 * given one, building all the updates inside one write through gravarDocumento.
 */
#include "registers/pricing/Cotacao.h"

#include "common/sql/NullValues.h"
#include "common/sql/Statements.h"
#include "common/sql/UnidadeTrabalho.h"
#include "platform/db/Database.h"

namespace tarvelune::cadastros {

Cotacao gfUltimaCotacao(Database& banco, qint64 moeda)
{
    Rows rows = banco.query(SqlStatement(
        "SELECT Data, ValorEmMoedaCorrente  FROM IndiceMonetario WHERE MoedaID = ? ORDER BY Data DESC", {moeda}));
    // With no rate stored the result is undated with a rate of 0 at 5 decimals.
    if (!rows.next())
        return {moeda, {}, Quantidade::de(0, 5)};
    return {moeda, gfNuloData(rows.value(QStringLiteral("Data"))),
            Quantidade::deVariant(rows.value(QStringLiteral("ValorEmMoedaCorrente")), 5)};
}

Dinheiro valorEmReais(const ValorEmMoeda& preco, const Cotacao& cotacao)
{
    // A rate of another currency gives an empty amount instead of a wrong conversion.
    if (preco.moeda != cotacao.moeda)
        return {};
    return preco.emReais(cotacao.valor);
}

Resultado atualizarValoresEmReais(qint64 moeda, const ContextoOperacao& contexto)
{
    return gravarDocumento(contexto, [&](Escrita& escrita) {
        // The rate and the products are read through the write's own connection.
        const Cotacao cotacao = gfUltimaCotacao(escrita.banco(), moeda);
        QList<SqlStatement> comandos;
        Rows rows = escrita.banco().query(SqlStatement(
            "SELECT ProdutoID, QuantidadeMoeda  FROM ProdutoMoeda Where MoedaID = ? AND Padrao = 1", {moeda}));
        if (!rows.ok())
            return Resultado::falhaGravacao(rows.error());
        while (rows.next()) {
            // The quantity of the currency as stored (it may have more than
            // two decimals), times the rate, rounded once to the cent.
            const Quantidade quantidade =
                Quantidade::deVariant(rows.value(QStringLiteral("QuantidadeMoeda")), Quantidade::maxCasas);
            // For example 12.345 units at a rate of 5.12345 give 63.24899025, stored as 63.25.
            const Dinheiro reais = cotacao.moeda == moeda ? quantidade.vezes(cotacao.valor) : Dinheiro();
            comandos.append(SqlStatement("UPDATE Produto SET  ValorReais = ? WHERE ProdutoID = ?",
                                         {reais.paraVariant(), gfNuloInteiro(rows.value(QStringLiteral("ProdutoID")))}));
        }
        // The outcome carries the number of items updated.
        return comChave(escrita.executar(comandos), comandos.size());
    });
}

} // namespace tarvelune::cadastros
