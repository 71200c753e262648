#include "registers/pattern/GravacaoTransacional.h"

#include "common/sql/Statements.h"
#include "common/sql/UnidadeTrabalho.h"
#include "platform/db/Database.h"

namespace tarvelune::cadastros {

Resultado gravarEmTransacao(const QList<SqlStatement>& antes, const QString& tabela,
                            const std::function<SqlStatement(qint64 id)>& montar, int permissao)
{
    return gravarEmTransacao(antes, tabela, montar, contextoDaSessao(permissao));
}

Resultado gravarEmTransacao(const QList<SqlStatement>& comandos, int permissao)
{
    return gravarEmTransacao(comandos, QString(), {}, contextoDaSessao(permissao));
}

Resultado gravarEmTransacao(const QList<SqlStatement>& antes, const QString& tabela,
                            const std::function<SqlStatement(qint64 id)>& montar, const ContextoOperacao& contexto)
{
    const SqlStatement principal = montar ? SqlStatement() : (antes.isEmpty() ? SqlStatement() : antes.last());
    const TipoEscrita tipo = ehExclusao(principal) ? TipoEscrita::Exclusao : TipoEscrita::Gravacao;
    return UnidadeTrabalho(contexto, tipo).executar([&](Escrita& escrita) {
        if (Resultado r = escrita.executar(antes); !r.ok())
            return r;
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

Resultado gravarLinhaDeLista(const ContextoOperacao& contexto, const QString& tabela, qint64 dono, qint64 linhaId,
                             const std::function<Resultado(Database&)>& verificar,
                             const std::function<SqlStatement(qint64 id)>& inserir, const SqlStatement& alterar)
{
    return gravarDocumento(contexto, [&](Escrita& escrita) {
        if (Resultado r = escrita.reservarChave(tabela, {QString::number(dono)}); !r.ok())
            return r;
        if (Resultado r = verificar(escrita.banco()); !r.ok())
            return r;
        if (linhaId != 0)
            return comChave(escrita.alterar(alterar), linhaId);
        const qint64 novo = escrita.novoId(tabela);
        return comChave(escrita.executar(inserir(novo)), novo);
    });
}

} // namespace tarvelune::cadastros
