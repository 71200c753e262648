/*
 * Data rules for a service's ISS rate per city. Reads join ServicoAliquota with Cidade for the
 * city name. consultaCidade finds another rate of the same service in the same city. The save uses
 * it as the uniqueness check inside one document, then updates or inserts.
 */
#include "registers/services/AliquotasServico.h"

#include "common/sql/LerLinha.h"
#include "common/sql/NullValues.h"
#include "common/sql/Statements.h"
#include "common/sql/UnidadeTrabalho.h"
#include "platform/db/Database.h"

namespace tarvelune::servicos {

namespace {

// The join condition stands in WHERE, so each read appends its own filter with AND.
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
    // The rate is read with two decimals.
    a.aliquota = Quantidade::deVariant(rows.value(QStringLiteral("AliquotaISS")), 2);
    return a;
}

SqlStatement consultaCidade(const AliquotaCidade& a)
{
    SqlStatement consulta("select ServicoAliquotaID from ServicoAliquota where CidadeID = ? AND ServicoID = ?",
                          {a.cidade, a.servico});
    // A stored rate leaves itself out, so saving it unchanged is not a duplicate.
    if (a.id != 0)
        consulta.append(" and ServicoAliquotaID <> ?", {a.id});
    return consulta;
}

} // namespace

QList<AliquotaCidade> aliquotasDoServico(Database& banco, qint64 servico)
{
    QList<AliquotaCidade> lista;
    // There is no ok() check here; the list holds whatever rows come back.
    Rows rows = banco.query(SqlStatement(
        QString::fromLatin1(kLeitura) + QStringLiteral(" AND a.ServicoID = ? ORDER BY b.Descricao"), {servico}));
    while (rows.next())
        lista.append(lida(rows));
    return lista;
}

Lido<std::optional<AliquotaCidade>> lerAliquota(Database& banco, qint64 id)
{
    return lerLinha(banco,
                    SqlStatement(QString::fromLatin1(kLeitura) + QStringLiteral(" AND a.ServicoAliquotaID = ?"), {id}),
                    lida);
}

// Three outcomes: no value when the query failed, true when another rate exists, false when none
// does.
std::optional<bool> cidadeJaTemAliquota(Database& banco, const AliquotaCidade& a)
{
    Rows rows = banco.query(consultaCidade(a));
    if (!rows.ok())
        return std::nullopt;
    return rows.next();
}

Resultado gravarAliquota(const AliquotaCidade& a, const ContextoOperacao& contexto)
{
    return gravarDocumento(contexto, [&](Escrita& escrita) {
        // The reserved key joins the service and the city, for example "7/3" for service 7 in city
        // 3, so two saves for the same pair are serialised.
        if (Resultado r = escrita.verificarUnico(QStringLiteral("ServicoAliquota"),
                                                 QStringLiteral("%1/%2").arg(a.servico).arg(a.cidade), consultaCidade(a),
                                                 QStringLiteral("CidadeID"), kRegistroJaExiste);
            !r.ok())
            return r;
        // The update changes the city and the rate only; the service stays the stored one.
        if (a.id != 0)
            return comChave(escrita.alterar(SqlStatement("UPDATE ServicoAliquota SET CidadeID = ?, AliquotaISS = ? "
                                                         "WHERE ServicoAliquotaID = ?",
                                                         {a.cidade, a.aliquota.paraVariant(), a.id})),
                            a.id);
        // A fresh key is taken only for an insert, after the uniqueness check passed.
        const qint64 id = escrita.novoId(QStringLiteral("ServicoAliquota"));
        return comChave(escrita.executar(SqlStatement("INSERT INTO ServicoAliquota (UnidadeOperacionalID,ServicoAliquotaID, "
                                                      "ServicoID, CidadeID, AliquotaISS) VALUES (?, ?, ?, ?, ?)",
                                                      {contexto.unidade, id, a.servico, a.cidade,
                                                       a.aliquota.paraVariant()})),
                        id);
    });
}

// Deletes by key alone; Ok carries the id deleted.
Resultado excluirAliquota(qint64 id, const ContextoOperacao& contexto)
{
    return comChave(executarGravacao(SqlStatement("DELETE FROM ServicoAliquota WHERE ServicoAliquotaID = ?", {id}), contexto),
                    id);
}

} // namespace tarvelune::servicos
