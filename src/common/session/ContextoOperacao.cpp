#include "common/session/ContextoOperacao.h"

#include "common/lookups/UnitList.h"
#include "common/session/Session.h"
#include "platform/db/Database.h"

namespace tarvelune {

Database& ContextoOperacao::conexao() const
{
    Database* database = banco ? banco : Database::current();
    Q_ASSERT_X(database, "ContextoOperacao", "no connection in the context");
    return *database;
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

ContextoOperacao contextoDaConexaoAtual(int flagPermissao)
{
    ContextoOperacao c;
    c.banco = Database::current();
    c.permissao = flagPermissao != 0 ? PermissaoTela::Gravacao : PermissaoTela::Leitura;
    return c;
}

ContextoOperacao contextoDaSessao(int flagPermissao)
{
    return contextoDaSessao(flagPermissao != 0 ? PermissaoTela::Gravacao : PermissaoTela::Leitura);
}

} // namespace tarvelune
