/*
 * Reads a unit's chart of accounts as a three-level tree: groups, their sub-groups, and the
 * accounts of each sub-group. Each node key is a letter (G, S or C) followed by its row
 * identifier. The next level down reads the parent's identifier back out of that key. contaDoNo
 * accepts only account keys.
 */
#include "registers/accounts/ArvorePlanoContas.h"

#include "common/sql/NullValues.h"
#include "common/sql/Statements.h"
#include "platform/db/Database.h"

namespace tarvelune::cadastros {

namespace {

// Turns each row of the query into a node. The key is the prefix followed by the integer in column
// chave. The text is "Numero - Descricao", with both parts trimmed. Nodes come out in the query's
// order and have no children yet.
QList<NoPlanoContas> lerNivel(Database& banco, const QString& prefixo, const QString& chave, const SqlStatement& consulta)
{
    QList<NoPlanoContas> nos;
    Rows rows = banco.query(consulta);
    while (rows.next()) {
        NoPlanoContas no;
        no.chave = prefixo + QString::number(gfNuloInteiro(rows.value(chave)));
        no.texto = gfNuloTexto(rows.value(QStringLiteral("Numero"))).trimmed() + QStringLiteral(" - ")
                 + gfNuloTexto(rows.value(QStringLiteral("Descricao"))).trimmed();
        nos.append(no);
    }
    return nos;
}

// Drops the one-letter prefix ("S3" gives 3). It assumes the key was built by lerNivel.
qint64 idDoNo(const NoPlanoContas& no)
{
    return no.chave.mid(1).toLongLong();
}

} // namespace

QList<NoPlanoContas> lerPlanoContas(Database& banco, qint64 unidade)
{
    // One query for the groups, then one per group and one per sub-group. A chart with 5 groups of
    // 4 sub-groups each runs 1 + 5 + 20 = 26 queries.
    QList<NoPlanoContas> grupos = lerNivel(banco, 
        QStringLiteral("G"), QStringLiteral("GrupoContaID"),
        SqlStatement("SELECT GrupoContaID, Numero, Descricao FROM GrupoConta WHERE UnidadeOperacionalID = ? "
                     "ORDER BY Numero",
                     {unidade}));
    for (NoPlanoContas& grupo : grupos) {
        grupo.filhos = lerNivel(banco, QStringLiteral("S"), QStringLiteral("SubGrupoContaID"),
                                SqlStatement("SELECT SubGrupoContaID, Numero, Descricao FROM SubGrupoConta "
                                             "WHERE GrupoContaID = ? ORDER BY Numero",
                                             {idDoNo(grupo)}));
        for (NoPlanoContas& subGrupo : grupo.filhos)
            subGrupo.filhos = lerNivel(banco, QStringLiteral("C"), QStringLiteral("PlanoContaID"),
                                       SqlStatement("SELECT PlanoContaID, Numero, Descricao FROM PlanoConta "
                                                    "WHERE SubGrupoContaID = ? ORDER BY Numero",
                                                    {idDoNo(subGrupo)}));
    }
    return grupos;
}

std::optional<qint64> contaDoNo(const QString& chave)
{
    // Group and sub-group keys give no value, so choosing them in the picker does nothing.
    if (!chave.startsWith(u'C'))
        return std::nullopt;
    // The whole identifier: accounts beyond 9999 are chosen as well.
    bool ok = false;
    // A bare "C" or a non-numeric tail fails the conversion and also gives no value.
    const qint64 id = chave.mid(1).toLongLong(&ok);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

} // namespace tarvelune::cadastros
