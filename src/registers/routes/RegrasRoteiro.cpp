/*
 * Data rules for the neighbourhoods of a route. Reads share one join of RoteiroBairro with Bairro
 * for the description. The save runs in one document: it reserves the route's key, repeats the
 * duplicate check through the write's own database, shifts the later positions, then updates or
 * inserts. Failed reads are reported as unexpected failures tagged with the route window and a
 * routine name.
 */
#include "registers/routes/RegrasRoteiro.h"

#include "common/messages/MostrarResultado.h"
#include "common/sql/NullValues.h"
#include "common/sql/Statements.h"
#include "common/sql/UnidadeTrabalho.h"
#include "common/ui/NomesJanelas.h"
#include "platform/db/Database.h"

namespace tarvelune::cadastros {

namespace {

// Each null column becomes 0 or an empty text through the gfNulo helpers.
BairroRoteiro lido(const Rows& rows)
{
    return {gfNuloInteiro(rows.value(QStringLiteral("RoteiroBairroID"))),
            gfNuloInteiro(rows.value(QStringLiteral("BairroID"))), gfNuloTexto(rows.value(QStringLiteral("Descricao"))),
            gfNuloInteiro(rows.value(QStringLiteral("Posicao")))};
}

const QString kJanela = janelas::frmRotei;

// The join is written in the WHERE clause, so callers append further conditions with AND.
const char* const kColunas = "SELECT a.RoteiroBairroID, a.BairroID, a.Posicao, b.Descricao "
                             " FROM RoteiroBairro a, Bairro b WHERE a.BairroID = b.BairroID";

} // namespace

Resultado bairrosDoRoteiro(Database& banco, qint64 roteiro, QList<BairroRoteiro>& bairros)
{
    // Cleared first, so a failed read leaves an empty list.
    bairros.clear();
    Rows rows = banco.query(
        SqlStatement(QString::fromLatin1(kColunas) + QStringLiteral(" AND a.RoteiroID = ? ORDER BY a.Posicao"), {roteiro}));
    if (!rows.ok())
        return falhaInesperada(rows.error(), QStringLiteral("msMontarGrade"), kJanela);
    while (rows.next())
        bairros.append(lido(rows));
    return Resultado::sucesso(roteiro);
}

Resultado lerBairroRoteiro(Database& banco, qint64 id, std::optional<BairroRoteiro>& bairro)
{
    // Reset first. A missing entry still returns success, with nothing set.
    bairro.reset();
    Rows rows = banco.query(
        SqlStatement(QString::fromLatin1(kColunas) + QStringLiteral(" AND a.RoteiroBairroID = ?"), {id}));
    if (!rows.ok())
        return falhaInesperada(rows.error(), QStringLiteral("grdBairro_Click"), kJanela);
    if (rows.next())
        bairro = lido(rows);
    return Resultado::sucesso(id);
}

Resultado verificarBairroRoteiro(Database& banco, qint64 roteiro, qint64 bairro, qint64 id)
{
    SqlStatement consulta(" select RoteiroBairroID from RoteiroBairro where BairroId = ? AND RoteiroID = ?",
                          {bairro, roteiro});
    // With id 0, a new entry, every existing entry of that neighbourhood counts as a duplicate.
    if (id != 0)
        consulta.append(" AND RoteiroBairroID <> ?", {id});
    Rows rows = banco.query(consulta);
    if (!rows.ok())
        return falhaInesperada(rows.error(), QStringLiteral("btnGravarBairro_Click"), kJanela);
    if (rows.next())
        return Resultado::duplicado(QStringLiteral("BairroID"),
                                    QStringLiteral("Registro já existe no banco de dados central."));
    return Resultado::sucesso(id);
}

Resultado gravarBairroRoteiro(qint64 id, qint64 roteiro, qint64 bairro, qint64 posicao,
                              const ContextoOperacao& contexto)
{
    // Built before the document opens. When moving, the entry itself is left out. Example:
    // positions 1, 2 and 3, with a new entry at 2, give the old 2 and 3 the positions 3 and 4.
    SqlStatement deslocar("UPDATE RoteiroBairro SET Posicao = Posicao + 1  WHERE RoteiroID = ? AND Posicao >= ?",
                          {roteiro, posicao});
    if (id != 0)
        deslocar.append(" AND RoteiroBairroID <> ?", {id});
    return gravarDocumento(contexto, [&](Escrita& escrita) {
        // The route's order is held while it is checked and renumbered.
        if (Resultado r = escrita.reservarChave(QStringLiteral("RoteiroBairro"), {QString::number(roteiro)}); !r.ok())
            return r;
        // Checked through escrita.banco(), inside the reservation, so it sees the same state the
        // write changes.
        if (Resultado r = verificarBairroRoteiro(escrita.banco(), roteiro, bairro, id); !r.ok())
            return r;
        if (Resultado r = escrita.executar(deslocar); !r.ok())
            return r;
        // The entry takes the new position and neighbourhood; its route is never changed here.
        if (id != 0)
            return comChave(escrita.alterar(SqlStatement(
                                "UPDATE RoteiroBairro SET BairroID = ?, Posicao = ? WHERE RoteiroBairroID = ?",
                                {bairro, posicao, id})),
                            id);
        const qint64 novo = escrita.novoId(QStringLiteral("RoteiroBairro"));
        return comChave(escrita.executar(SqlStatement("INSERT INTO RoteiroBairro (UnidadeOperacionalID, RoteiroBairroID, "
                                                      "RoteiroID, BairroID, Posicao) VALUES (?, ?, ?, ?, ?)",
                                                      {contexto.unidade, novo, roteiro, bairro, posicao})),
                        novo);
    });
}

// Nothing is renumbered after a delete, so the remaining positions keep any gap it leaves.
Resultado excluirBairroRoteiro(qint64 id, const ContextoOperacao& contexto)
{
    return comChave(
        executarGravacao(SqlStatement("DELETE FROM RoteiroBairro WHERE RoteiroBairroID = ?", {id}), contexto), id);
}

} // namespace tarvelune::cadastros
