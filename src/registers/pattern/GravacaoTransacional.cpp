/*
 * Wraps the saves of registers and of a record's list lines in one document of the unit of work
 * each, returning the written key through comChave.
 */
#include "registers/pattern/GravacaoTransacional.h"

#include "common/sql/Statements.h"
#include "common/sql/UnidadeTrabalho.h"
#include "platform/db/Database.h"

namespace tarvelune::cadastros {

Resultado gravarEmTransacao(const QList<SqlStatement>& antes, const QString& tabela,
                            const std::function<SqlStatement(qint64 id)>& montar, const ContextoOperacao& contexto)
{
    // Without an insert, the kind of write is judged by the last statement; with an insert, an
    // empty statement is judged.
    const SqlStatement principal = montar ? SqlStatement() : (antes.isEmpty() ? SqlStatement() : antes.last());
    const TipoEscrita tipo = ehExclusao(principal) ? TipoEscrita::Exclusao : TipoEscrita::Gravacao;
    return UnidadeTrabalho(contexto, tipo).executar([&](Escrita& escrita) {
        if (Resultado r = escrita.executar(antes); !r.ok())
            return r;
        // With statements only, the success carries no key.
        if (!montar)
            return Resultado::sucesso();
        const qint64 id = escrita.novoId(tabela);
        return comChave(escrita.executar(montar(id)), id);
    });
}

Resultado gravarEmTransacao(const QList<SqlStatement>& comandos, const ContextoOperacao& contexto)
{
    return gravarEmTransacao(comandos, QString(), {}, contexto);
}

SqlStatement consultaLinhaRepetida(const QString& tabela, const QString& coluna, const QVariant& valor,
                                   const QString& colunaDono, qint64 dono, qint64 linhaId)
{
    const QString nome = nomeTabelaSeguro(tabela);
    // With nome "Item" and linhaId 5, this reads " select ItemID from Item where <coluna> = ? and
    // ItemID <> ? AND <colunaDono> = ?". A new line (linhaId 0) skips the exclusion.
    SqlStatement consulta(QStringLiteral(" select %1ID from %1 where %2 = ?").arg(nome, coluna), {valor});
    if (linhaId != 0)
        consulta.append(QStringLiteral(" and %1ID <> ?").arg(nome), {linhaId});
    consulta.append(QStringLiteral(" AND %1 = ?").arg(colunaDono), {dono});
    return consulta;
}

Resultado gravarLinhaDeLista(const ContextoOperacao& contexto, const QString& tabela, qint64 dono, qint64 linhaId,
                             const std::function<Resultado(Database&)>& verificar,
                             const std::function<SqlStatement(qint64 id)>& inserir, const SqlStatement& alterar)
{
    return gravarDocumento(contexto, [&](Escrita& escrita) {
        // The owner's key, as text, is reserved first, so the list stays held while verificar runs
        // and the line is written.
        if (Resultado r = escrita.reservarChave(tabela, {QString::number(dono)}); !r.ok())
            return r;
        if (Resultado r = verificar(escrita.banco()); !r.ok())
            return r;
        // An existing line is updated and keeps its own key; a new one gets a fresh key of tabela
        // before inserir builds its statement.
        if (linhaId != 0)
            return comChave(escrita.alterar(alterar), linhaId);
        const qint64 novo = escrita.novoId(tabela);
        return comChave(escrita.executar(inserir(novo)), novo);
    });
}

} // namespace tarvelune::cadastros
