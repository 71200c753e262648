/*
 * Reads and saves the single row of retention messages. The read takes the first row of the table.
 * The save runs one document: it reserves the fixed key, tries an UPDATE of every row, and only
 * when that update reports kRegistroRemovido does it insert the row for the context's unit.
 */
#include "registers/retentions/MensagensRetencao.h"

#include "common/sql/NullValues.h"
#include "common/sql/Statements.h"
#include "common/sql/UnidadeTrabalho.h"
#include "platform/db/Database.h"

namespace tarvelune::cadastros {

std::optional<MensagensRetencao> lerMensagensRetencao(Database& banco)
{
    // Only the first row returned is used; any others are ignored.
    Rows rows = banco.query(SqlStatement("SELECT  * FROM MensagemRetencao"));
    if (!rows.next())
        return std::nullopt;
    return MensagensRetencao{gfNuloTexto(rows.value(QStringLiteral("RetencaoIss"))),
                             gfNuloTexto(rows.value(QStringLiteral("RetencaoInss"))),
                             gfNuloTexto(rows.value(QStringLiteral("RetencaoPis"))),
                             gfNuloTexto(rows.value(QStringLiteral("RetencaoIrrf")))};
}

Resultado gravarMensagensRetencao(const MensagensRetencao& mensagens, const ContextoOperacao& contexto)
{
    // Built once, the same four values serve the UPDATE and, with the unit appended as a fifth,
    // the INSERT.
    const QVariantList valores{textoOuNulo(mensagens.iss), textoOuNulo(mensagens.inss), textoOuNulo(mensagens.pis),
                               textoOuNulo(mensagens.irrf)};
    return gravarDocumento(contexto, [&](Escrita& escrita) {
        // One row for the company: two first saves at once still make one.
        if (Resultado r = escrita.reservarChave(QStringLiteral("MensagemRetencao"), {QStringLiteral("1")}); !r.ok())
            return r;
        // The stored row is changed; an update that finds none means there is
        // none yet, and the first save creates it.
        const Resultado alterada = escrita.alterar(SqlStatement("UPDATE MensagemRetencao SET RetencaoIss = ?, "
                                                                "RetencaoInss = ?, RetencaoPis = ?, RetencaoIrrf = ?",
                                                                valores));
        // Success, and every failure other than a refusal with kRegistroRemovido, is returned as
        // it is. Only "no row to change" falls through to the insert.
        if (alterada.situacao != Situacao::Recusado || alterada.mensagem != kRegistroRemovido)
            return alterada;
        return escrita.executar(SqlStatement("INSERT INTO MensagemRetencao (RetencaoIss, RetencaoInss, RetencaoPis, "
                                             "RetencaoIrrf, UnidadeOperacionalID) VALUES (?, ?, ?, ?, ?)",
                                             valores + QVariantList{contexto.unidade}));
    });
}

} // namespace tarvelune::cadastros
