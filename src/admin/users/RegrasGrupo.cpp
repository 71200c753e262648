#include "admin/users/RegrasGrupo.h"

#include "common/sql/NullValues.h"
#include "platform/db/Database.h"

namespace tarvelune::admin {

Resultado podeAlterarGrupo(qint64 grupo)
{
    if (grupo == kGrupoAdministradores)
        return Resultado::recusado(QStringLiteral("cmbDescricao"), QStringLiteral("O Grupo de Usuários Administradores não pode ser alterado nem excluído."));
    return Resultado::sucesso(grupo);
}

Resultado excluirGrupo(Database& database, qint64 grupo, const UsuarioEmSessao& sessao, int permissao)
{
    if (permissao == 0)
        return Resultado::semPermissao(mensagemExclusaoNaoPermitida());
    if (Resultado alteravel = podeAlterarGrupo(grupo); !alteravel.ok())
        return alteravel;
    if (grupo == sessao.grupoId)
        return Resultado::recusado(QStringLiteral("cmbDescricao"), QStringLiteral("O seu próprio Grupo de Usuários não pode ser excluído."));
    const QVariant usuarios = database.scalar(
        SqlStatement(QStringLiteral("SELECT COUNT(*) FROM PessoaUsuario WHERE GrupoUsuarioID = ?"), {grupo}));
    if (usuarios.isNull())
        return Resultado::falhaGravacao();
    if (gfNuloInteiro(usuarios) > 0)
        return Resultado::recusado(QStringLiteral("cmbDescricao"), QStringLiteral("Este Grupo de Usuários possui usuários. "
                                                  "Passe-os para outro grupo antes de excluí-lo."));

    Transaction transacao(database);
    if (!transacao.started())
        return Resultado::falhaGravacao();
    for (const char* texto : {"DELETE FROM Tela_GrupoUsuario WHERE GrupoUsuarioID = ?",
                              "DELETE FROM Unidade_GrupoUsuario WHERE GrupoUsuarioID = ?",
                              "DELETE FROM GrupoUsuario WHERE GrupoUsuarioID = ?"}) {
        const DbResult result = database.exec(SqlStatement(QString::fromLatin1(texto), {grupo}));
        if (!result.ok)
            return Resultado::falhaGravacao(result.description);
    }
    if (!transacao.commit())
        return Resultado::falhaGravacao();
    return Resultado::sucesso(grupo);
}

} // namespace tarvelune::admin
