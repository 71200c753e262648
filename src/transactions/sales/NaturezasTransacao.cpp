/*
 * Looks up natures of operation in the Natureza table and turns the first matching row into a
 * NaturezaTransacao. Both public look-ups append their own WHERE clause to the shared column list
 * kColunas and hand the query to primeira, which maps the columns to fields.
 */
#include "transactions/sales/NaturezasTransacao.h"

#include "common/sql/NullValues.h"
#include "platform/db/Database.h"

namespace tarvelune::transacoes {

namespace {

// A failed query is returned as a failure, and a query with no rows as an empty optional, so
// callers can tell "not found" from an error. Only the first row is read.
Lido<std::optional<NaturezaTransacao>> primeira(Database& banco, const SqlStatement& consulta)
{
    Rows r = banco.query(consulta);
    if (!r.ok())
        return Lido<std::optional<NaturezaTransacao>>::falha(r.error());
    if (!r.next())
        return std::optional<NaturezaTransacao>();
    NaturezaTransacao n;
    n.id = gfNuloInteiro(r.value(QStringLiteral("NaturezaID")));
    n.codigo = gfNuloTexto(r.value(QStringLiteral("Codigo")));
    n.descricao = gfNuloTexto(r.value(QStringLiteral("Descricao")));
    n.planoConta = gfNuloInteiro(r.value(QStringLiteral("PlanoContaID")));
    // True only when the column holds exactly 1; any other number gives false.
    n.influenciaEstoque = gfNuloInteiro(r.value(QStringLiteral("InfluenciaEstoque"))) == 1;
    n.controleEstoqueTerceiro = gfNuloSimNao(r.value(QStringLiteral("ControleEstoqueTerceiro")));
    return std::optional<NaturezaTransacao>(n);
}

// The trailing space lets each caller append its WHERE clause directly.
const char* const kColunas =
    "SELECT NaturezaID, Codigo, Descricao, PlanoContaID, InfluenciaEstoque, ControleEstoqueTerceiro FROM Natureza ";

} // namespace

int tipoNaturezaDe(TipoTransacao tipo)
{
    // Service renderings map to 3 and every other kind maps to 2.
    return tipo == TipoTransacao::Prestacao ? 3 : 2;
}

Lido<std::optional<NaturezaTransacao>> naturezaPorCodigo(Database& banco, const QString& codigo, TipoTransacao tipo)
{
    // OutraSaida searches only natures with InfluenciaEstoque 0, and the other kinds only those
    // with 1. The code is trimmed before the comparison, and ORDER BY NaturezaID makes the lowest
    // id win when several rows match.
    const int influencia = tipo == TipoTransacao::OutraSaida ? 0 : 1;
    return primeira(banco, SqlStatement(QString::fromLatin1(kColunas)
                                            + QStringLiteral("WHERE Codigo = ? AND SensoID = ? AND InfluenciaEstoque = ? "
                                                             "ORDER BY NaturezaID"),
                                        {codigo.trimmed(), kSensoSaida, influencia}));
}

Lido<std::optional<NaturezaTransacao>> lerNatureza(Database& banco, qint64 id)
{
    return primeira(banco,
                    SqlStatement(QString::fromLatin1(kColunas) + QStringLiteral("WHERE NaturezaID = ?"), {id}));
}

} // namespace tarvelune::transacoes
