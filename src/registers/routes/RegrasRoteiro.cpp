#include "registers/routes/RegrasRoteiro.h"

#include "common/sql/NullValues.h"
#include "platform/db/Database.h"
#include "registers/pattern/GravacaoTransacional.h"

namespace tarvelune::cadastros {

namespace {

BairroRoteiro lido(const Rows& rows)
{
    return {gfNuloInteiro(rows.value(QStringLiteral("RoteiroBairroID"))),
            gfNuloInteiro(rows.value(QStringLiteral("BairroID"))), gfNuloTexto(rows.value(QStringLiteral("Descricao"))),
            gfNuloInteiro(rows.value(QStringLiteral("Posicao")))};
}

const char* const kColunas = "SELECT a.RoteiroBairroID, a.BairroID, a.Posicao, b.Descricao "
                             " FROM RoteiroBairro a, Bairro b WHERE a.BairroID = b.BairroID";

} // namespace

QList<BairroRoteiro> bairrosDoRoteiro(qint64 roteiro)
{
    QList<BairroRoteiro> bairros;
    Rows rows = bancoAtual().query(
        SqlStatement(QString::fromLatin1(kColunas) + QStringLiteral(" AND a.RoteiroID = ? ORDER BY a.Posicao"), {roteiro}));
    while (rows.next())
        bairros.append(lido(rows));
    return bairros;
}

std::optional<BairroRoteiro> lerBairroRoteiro(qint64 id)
{
    Rows rows = bancoAtual().query(
        SqlStatement(QString::fromLatin1(kColunas) + QStringLiteral(" AND a.RoteiroBairroID = ?"), {id}));
    if (!rows.next())
        return std::nullopt;
    return lido(rows);
}

std::optional<bool> bairroJaNoRoteiro(qint64 roteiro, qint64 bairro, qint64 id)
{
    SqlStatement consulta(" select RoteiroBairroID from RoteiroBairro where BairroId = ? AND RoteiroID = ?",
                          {bairro, roteiro});
    if (id != 0)
        consulta.append(" AND RoteiroBairroID <> ?", {id});
    Rows rows = bancoAtual().query(consulta);
    if (!rows.ok())
        return std::nullopt;
    return rows.next();
}

InsercaoResultado gravarBairroRoteiro(qint64 id, qint64 roteiro, qint64 bairro, qint64 posicao, qint64 unidade,
                                      int permissao)
{
    SqlStatement deslocar("UPDATE RoteiroBairro SET Posicao = Posicao + 1  WHERE RoteiroID = ? AND Posicao >= ?",
                          {roteiro, posicao});
    if (id != 0) {
        deslocar.append(" AND RoteiroBairroID <> ?", {id});
        const SqlStatement mover("UPDATE RoteiroBairro SET BairroID = ?, Posicao = ? WHERE RoteiroBairroID = ?",
                                 {bairro, posicao, id});
        return {gravarEmTransacao({deslocar, mover}, permissao), id};
    }
    return gravarEmTransacao({deslocar}, QStringLiteral("RoteiroBairro"), [&](qint64 novo) {
        return SqlStatement("INSERT INTO RoteiroBairro (UnidadeOperacionalID, RoteiroBairroID, RoteiroID, BairroID, "
                            "Posicao) VALUES (?, ?, ?, ?, ?)",
                            {unidade, novo, roteiro, bairro, posicao});
    }, permissao);
}

int excluirBairroRoteiro(qint64 id, int permissao)
{
    return gfExecutarGravacao(SqlStatement("DELETE FROM RoteiroBairro WHERE RoteiroBairroID = ?", {id}), permissao,
                              true);
}

} // namespace tarvelune::cadastros
