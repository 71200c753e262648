#include "registers/pattern/GravacaoTransacional.h"

#include "common/messages/MostrarResultado.h"

#include "common/sql/Statements.h"
#include "common/sql/UnidadeTrabalho.h"
#include "platform/db/Database.h"

namespace tarvelune::cadastros {

Resultado gravarEmTransacao(const QList<SqlStatement>& antes, const QString& tabela,
                            const std::function<SqlStatement(qint64 id)>& montar, int permissao)
{
    const SqlStatement principal = montar ? SqlStatement() : (antes.isEmpty() ? SqlStatement() : antes.last());
    const TipoEscrita tipo = ehExclusao(principal) ? TipoEscrita::Exclusao : TipoEscrita::Gravacao;
    return UnidadeTrabalho(contextoDaSessao(permissao), tipo).executar([&](Escrita& escrita) {
        if (Resultado r = escrita.executar(antes); !r.ok())
            return r;
        if (!montar)
            return Resultado::sucesso();
        const qint64 id = escrita.novoId(tabela);
        return comChave(escrita.executar(montar(id)), id);
    });
}

Resultado gravarEmTransacao(const QList<SqlStatement>& comandos, int permissao)
{
    return gravarEmTransacao(comandos, QString(), {}, permissao);
}

} // namespace tarvelune::cadastros
