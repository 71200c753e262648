#include "registers/services/AliquotasServico.h"

#include "common/sql/NullValues.h"
#include "common/sql/Statements.h"
#include "platform/db/Database.h"
#include "registers/pattern/GravacaoTransacional.h"

namespace tarvelune::servicos {

namespace {

const char* const kLeitura = "SELECT  a.ServicoAliquotaID, a.ServicoID, a.AliquotaISS, b.CidadeID, "
                             "b.Descricao as NomeCidade FROM ServicoAliquota a, Cidade b "
                             "WHERE a.CidadeID = b.CidadeID";

AliquotaCidade lida(const Rows& rows)
{
    AliquotaCidade a;
    a.id = gfNuloInteiro(rows.value(QStringLiteral("ServicoAliquotaID")));
    a.servico = gfNuloInteiro(rows.value(QStringLiteral("ServicoID")));
    a.cidade = gfNuloInteiro(rows.value(QStringLiteral("CidadeID")));
    a.nomeCidade = gfNuloTexto(rows.value(QStringLiteral("NomeCidade")));
    a.aliquota = Quantidade::deVariant(rows.value(QStringLiteral("AliquotaISS")), 2);
    return a;
}

} // namespace

QList<AliquotaCidade> aliquotasDoServico(qint64 servico)
{
    QList<AliquotaCidade> lista;
    Rows rows = bancoAtual().query(SqlStatement(
        QString::fromLatin1(kLeitura) + QStringLiteral(" AND a.ServicoID = ? ORDER BY b.Descricao"), {servico}));
    while (rows.next())
        lista.append(lida(rows));
    return lista;
}

std::optional<AliquotaCidade> lerAliquota(qint64 id)
{
    Rows rows = bancoAtual().query(
        SqlStatement(QString::fromLatin1(kLeitura) + QStringLiteral(" AND a.ServicoAliquotaID = ?"), {id}));
    if (!rows.next())
        return std::nullopt;
    return lida(rows);
}

std::optional<bool> cidadeJaTemAliquota(const AliquotaCidade& a)
{
    SqlStatement consulta("select ServicoAliquotaID from ServicoAliquota where CidadeID = ? AND ServicoID = ?",
                          {a.cidade, a.servico});
    if (a.id != 0)
        consulta.append(" and ServicoAliquotaID <> ?", {a.id});
    Rows rows = bancoAtual().query(consulta);
    if (!rows.ok())
        return std::nullopt;
    return rows.next();
}

Resultado gravarAliquota(const AliquotaCidade& a, qint64 unidade, int permissao)
{
    const std::optional<bool> repetida = cidadeJaTemAliquota(a);
    if (!repetida)
        return Resultado::falhaGravacao();
    if (*repetida)
        return Resultado::duplicado(QStringLiteral("CidadeID"), kRegistroJaExiste);

    if (a.id == 0) {
        return inserirComNovoID(
            QStringLiteral("ServicoAliquota"),
            [&](qint64 id) {
                return SqlStatement("INSERT INTO ServicoAliquota (UnidadeOperacionalID,ServicoAliquotaID, ServicoID, "
                                    "CidadeID, AliquotaISS) VALUES (?, ?, ?, ?, ?)",
                                    {unidade, id, a.servico, a.cidade, a.aliquota.paraVariant()});
            },
            permissao);
    }
    return cadastros::comChave(
        executarGravacao(SqlStatement("UPDATE ServicoAliquota SET CidadeID = ?, AliquotaISS = ? "
                                      "WHERE ServicoAliquotaID = ?",
                                      {a.cidade, a.aliquota.paraVariant(), a.id}),
                         permissao),
        a.id);
}

Resultado excluirAliquota(qint64 id, int permissao)
{
    return cadastros::comChave(
        executarGravacao(SqlStatement("DELETE FROM ServicoAliquota WHERE ServicoAliquotaID = ?", {id}), permissao), id);
}

} // namespace tarvelune::servicos
