#include "registers/currencies/RegrasIndice.h"

#include "common/sql/NullValues.h"
#include "platform/db/Database.h"

namespace tarvelune::cadastros {

namespace {

IndiceMonetario lido(const Rows& rows)
{
    return {gfNuloInteiro(rows.value(QStringLiteral("IndiceMonetarioID"))), gfNuloData(rows.value(QStringLiteral("Data"))),
            Dinheiro::deVariant(rows.value(QStringLiteral("ValorEmMoedaCorrente")))};
}

} // namespace

QList<IndiceMonetario> indicesDaMoeda(qint64 moeda)
{
    QList<IndiceMonetario> indices;
    Rows rows = bancoAtual().query(
        SqlStatement("SELECT *  FROM IndiceMonetario Where MoedaID = ? ORDER BY data DESC", {moeda}));
    while (rows.next())
        indices.append(lido(rows));
    return indices;
}

std::optional<IndiceMonetario> lerIndice(qint64 id)
{
    Rows rows = bancoAtual().query(SqlStatement(
        "SELECT  IndiceMonetarioID,  Data,  ValorEmMoedaCorrente  FROM IndiceMonetario WHERE IndiceMonetarioID = ?",
        {id}));
    if (!rows.next())
        return std::nullopt;
    return lido(rows);
}

std::optional<bool> indiceDuplicado(qint64 moeda, const QDate& data, qint64 id)
{
    SqlStatement consulta(" select IndiceMonetarioID from IndiceMonetario where Data = ? AND MoedaID = ?",
                          {data, moeda});
    if (id != 0)
        consulta.append(" and IndiceMonetarioID <> ?", {id});
    Rows rows = bancoAtual().query(consulta);
    if (!rows.ok())
        return std::nullopt;
    return rows.next();
}

InsercaoResultado gravarIndice(qint64 id, qint64 moeda, const QDate& data, Dinheiro valor, qint64 unidade,
                               int permissao)
{
    const QVariant arredondado = valor.paraVariant();
    if (id != 0)
        return {gfExecutarGravacao(SqlStatement("UPDATE IndiceMonetario SET data = ?, ValorEmMoedaCorrente = ? "
                                                "WHERE IndiceMonetarioID = ?",
                                                {data, arredondado, id}),
                                   permissao, true),
                id};
    return gfInserirComNovoID(
        QStringLiteral("IndiceMonetario"),
        [&](qint64 novo) {
            return SqlStatement("INSERT INTO IndiceMonetario (UnidadeOperacionalID,IndiceMonetarioID, MoedaID, data, "
                                "ValorEmMoedaCorrente) VALUES (?, ?, ?, ?, ?)",
                                {unidade, novo, moeda, data, arredondado});
        },
        permissao, true);
}

int excluirIndice(qint64 id, int permissao)
{
    return gfExecutarGravacao(SqlStatement("DELETE FROM IndiceMonetario WHERE IndiceMonetarioID = ?", {id}), permissao,
                              true);
}

} // namespace tarvelune::cadastros
