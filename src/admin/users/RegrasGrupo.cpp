/*
 * Holds the rules for changing and deleting user groups. podeAlterarGrupo refuses the
 * administrators' group, and excluirGrupo reuses it. A deletion checks, in order: the write right,
 * the administrators' group, the user's own group, and whether the group has users. Only then does
 * it remove the group's permission rows and the group itself in a single excluirDocumento call.
 * Every refusal names the field cmbDescricao.
 */
#include "admin/users/RegrasGrupo.h"

#include "common/sql/NullValues.h"
#include "common/sql/UnidadeTrabalho.h"
#include "platform/db/Database.h"

namespace tarvelune::admin {

Resultado podeAlterarGrupo(qint64 grupo)
{
    if (grupo == kGrupoAdministradores)
        return Resultado::recusado(QStringLiteral("cmbDescricao"), QStringLiteral("O Grupo de Usuários Administradores não pode ser alterado nem excluído."));
    return Resultado::sucesso(grupo);
}

Resultado excluirGrupo(qint64 grupo, const ContextoOperacao& contexto)
{
    if (!contexto.podeGravar())
        return Resultado::semPermissao(mensagemExclusaoNaoPermitida());
    Database& database = contexto.conexao();
    if (Resultado alteravel = podeAlterarGrupo(grupo); !alteravel.ok())
        return alteravel;
    if (grupo == contexto.grupoUsuario)
        return Resultado::recusado(QStringLiteral("cmbDescricao"), QStringLiteral("O seu próprio Grupo de Usuários não pode ser excluído."));
    // A null count is taken as a failed read and reported as a save failure, not as zero users.
    const QVariant usuarios = database.scalar(
        SqlStatement(QStringLiteral("SELECT COUNT(*) FROM PessoaUsuario WHERE GrupoUsuarioID = ?"), {grupo}));
    if (usuarios.isNull())
        return Resultado::falhaGravacao();
    if (gfNuloInteiro(usuarios) > 0)
        return Resultado::recusado(QStringLiteral("cmbDescricao"), QStringLiteral("Este Grupo de Usuários possui usuários. "
                                                  "Passe-os para outro grupo antes de excluí-lo."));

    // The permission rows go before the group row, and the result carries the group's identifier.
    return excluirDocumento(contexto, [&](Escrita& escrita) {
        if (Resultado r = escrita.executar(QList<SqlStatement>{
                SqlStatement(QStringLiteral("DELETE FROM Tela_GrupoUsuario WHERE GrupoUsuarioID = ?"), {grupo}),
                SqlStatement(QStringLiteral("DELETE FROM Unidade_GrupoUsuario WHERE GrupoUsuarioID = ?"), {grupo})});
            !r.ok())
            return r;
        return comChave(
            escrita.alterar(SqlStatement(QStringLiteral("DELETE FROM GrupoUsuario WHERE GrupoUsuarioID = ?"), {grupo})),
            grupo);
    });
}

} // namespace tarvelune::admin
