#include "common/session/ContextoOperacao.h"

#include "common/lookups/UnitList.h"
#include "common/session/Session.h"
#include "platform/db/Database.h"

namespace tarvelune {

Database& ContextoOperacao::conexao() const
{
    // The context's own connection, never the thread's current one: a rule
    // works on the connection its caller chose.
    Q_ASSERT_X(banco, "ContextoOperacao", "no connection in the context");
    return *banco;
}

ContextoOperacao contextoDaSessao(PermissaoTela permissao)
{
    ContextoOperacao c;
    c.banco = Database::current();
    c.unidade = unidadeOperacionalAtual();
    c.usuario = sessao().pessoaIdUsuario;
    c.grupoUsuario = sessao().grupoUsuarioId;
    c.data = sessao().dataJornada;
    c.permissao = permissao;
    return c;
}

ContextoOperacao contextoDaSessao(int flagPermissao)
{
    return contextoDaSessao(flagPermissao != 0 ? PermissaoTela::Gravacao : PermissaoTela::Leitura);
}

} // namespace tarvelune
