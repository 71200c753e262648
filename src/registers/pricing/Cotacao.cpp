#include "registers/pricing/Cotacao.h"

#include "common/sql/NullValues.h"
#include "common/sql/Statements.h"
#include "platform/db/Database.h"
#include "registers/pattern/GravacaoTransacional.h"

namespace tarvelune::cadastros {

Cotacao gfUltimaCotacao(qint64 moeda)
{
    Rows rows = bancoAtual().query(SqlStatement(
        "SELECT Data, ValorEmMoedaCorrente  FROM IndiceMonetario WHERE MoedaID = ? ORDER BY Data DESC", {moeda}));
    if (!rows.next())
        return {moeda, {}, Quantidade::de(0, 5)};
    return {moeda, gfNuloData(rows.value(QStringLiteral("Data"))),
            Quantidade::deVariant(rows.value(QStringLiteral("ValorEmMoedaCorrente")), 5)};
}

Dinheiro valorEmReais(const ValorEmMoeda& preco, const Cotacao& cotacao)
{
    if (preco.moeda != cotacao.moeda)
        return {};
    return preco.emReais(cotacao.valor);
}

Resultado atualizarValoresEmReais(qint64 moeda, int permissao)
{
    const Cotacao cotacao = gfUltimaCotacao(moeda);
    QList<SqlStatement> comandos;
    Rows rows = bancoAtual().query(SqlStatement(
        "SELECT ProdutoID, QuantidadeMoeda  FROM ProdutoMoeda Where MoedaID = ? AND Padrao = 1", {moeda}));
    if (!rows.ok())
        return Resultado::falhaGravacao(rows.error());
    while (rows.next())
        comandos.append(SqlStatement("UPDATE Produto SET  ValorReais = ? WHERE ProdutoID = ?",
                                     {valorEmReais({moeda, Dinheiro::deVariant(rows.value(QStringLiteral("QuantidadeMoeda")))},
                                                   cotacao)
                                          .paraVariant(),
                                      gfNuloInteiro(rows.value(QStringLiteral("ProdutoID")))}));
    if (comandos.isEmpty())
        return Resultado::sucesso(0);
    // The outcome carries the number of items updated.
    return comChave(gravarEmTransacao(comandos, permissao), comandos.size());
}

} // namespace tarvelune::cadastros
