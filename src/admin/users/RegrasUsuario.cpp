/*
 * Applies the rules for reading, saving and deleting system users in the PessoaUsuario table.
 * lerUsuario and contarAdministradores are plain reads that the write rules and the user window
 * both use. gravarUsuario and excluirUsuario first run every refusal check against the working
 * user's context. Only after all checks pass do they hand a lambda to gravarDocumento or
 * excluirDocumento, which run it through an Escrita. A refusal therefore returns before any write
 * starts, and it names the window field it concerns so the window can point at that control.
 */
#include "admin/users/RegrasUsuario.h"

#include "common/security/PasswordHash.h"
#include "common/security/PasswordRules.h"
#include "common/sql/NullValues.h"
#include "common/sql/UnidadeTrabalho.h"
#include "platform/db/Database.h"

namespace tarvelune::admin {

namespace {

// Private texts shared by the save and delete rules, so both refuse the last administrator and
// non-administrators with the same wording.
QString mensagemUltimoAdministrador()
{
    return QStringLiteral("Este é o último usuário do Grupo de Usuários Administradores e deve permanecer nele.");
}

QString mensagemSomenteAdministrador()
{
    return QStringLiteral("Somente um usuário do Grupo de Usuários Administradores pode incluir, alterar ou excluir "
                          "administradores.");
}

} // namespace

// Public so the user window can show exactly this text when its own early check finds the login
// taken.
QString mensagemLoginExiste()
{
    return QStringLiteral("Login já existe no banco de dados central.");
}

std::optional<UsuarioCadastrado> lerUsuario(Database& database, qint64 pessoaId)
{
    // The LEFT JOIN keeps a user whose group row is missing; such a user is still returned rather
    // than read as "not a user".
    Rows rows = database.query(SqlStatement(QStringLiteral("SELECT a.GrupoUsuarioID, a.NomeAcesso, a.NivelExperiencia,"
                                                           " a.SenhaSistema, b.Descricao as GrupoUsuarioDescricao"
                                                           " FROM PessoaUsuario a LEFT JOIN GrupoUsuario b"
                                                           " ON a.GrupoUsuarioID = b.GrupoUsuarioID"
                                                           " WHERE a.PessoaID = ?"),
                                            {pessoaId}));
    // No row means the party is not a user. gravarUsuario then inserts, and excluirUsuario
    // refuses.
    if (!rows.next())
        return std::nullopt;
    UsuarioCadastrado usuario;
    usuario.pessoaId = pessoaId;
    usuario.grupoId = gfNuloInteiro(rows.value(QStringLiteral("GrupoUsuarioID")));
    usuario.grupoDescricao = gfNuloTexto(rows.value(QStringLiteral("GrupoUsuarioDescricao")));
    usuario.login = gfNuloTexto(rows.value(QStringLiteral("NomeAcesso")));
    usuario.nivel = nivelExperienciaDe(int(gfNuloInteiro(rows.value(QStringLiteral("NivelExperiencia")))));
    // Only whether a password exists leaves this function: any non-empty stored value gives true,
    // and the value itself is never copied into the result.
    usuario.temSenha = !gfNuloTexto(rows.value(QStringLiteral("SenhaSistema"))).isEmpty();
    return usuario;
}

// Counts every user in the administrators' group. Save and delete compare the count with 1 so that
// the group is never left empty.
qint64 contarAdministradores(Database& database)
{
    return gfNuloInteiro(database.scalar(SqlStatement(
        QStringLiteral("SELECT COUNT(*) FROM PessoaUsuario WHERE GrupoUsuarioID = ?"), {kGrupoAdministradores})));
}

Resultado gravarUsuario(const DadosUsuario& dados, const ContextoOperacao& contexto)
{
    // The write right is checked before any query is made.
    if (!contexto.podeGravar())
        return Resultado::semPermissao(mensagemGravacaoNaoPermitida());
    Database& database = contexto.conexao();
    const qint64 unidade = contexto.unidade;
    // Party 0 means no party was chosen in the window.
    if (dados.pessoaId == 0)
        return Resultado::recusado(QStringLiteral("cmbDescricao"), QStringLiteral("Escolha a Pessoa do usuário."));
    if (dados.pessoaId == kUsuarioReservado)
        return Resultado::recusado(QStringLiteral("cmbDescricao"), QStringLiteral("Este usuário não pode ser alterado."));

    // Whether atual has a value decides between update and insert below. It also supplies the
    // stored group and login that the checks compare against.
    const std::optional<UsuarioCadastrado> atual = lerUsuario(database, dados.pessoaId);
    // Both values are trimmed, so a password made only of spaces counts as empty and keeps the
    // stored one.
    const QString login = dados.login.trimmed();
    const QString senha = dados.senha.trimmed();

    // Only an administrator makes, changes or removes administrators: anyone
    // else could take over the system by setting one's password.
    if (contexto.grupoUsuario != kGrupoAdministradores
        && (dados.grupoId == kGrupoAdministradores || (atual && atual->grupoId == kGrupoAdministradores)))
        return Resultado::recusado(QStringLiteral("cmbGrupo"), mensagemSomenteAdministrador());
    // The comparison uses the trimmed login, so spaces around the typed login do not count as a
    // change for the principal user.
    if (dados.pessoaId == kUsuarioPrincipal && atual
        && (login != atual->login || dados.grupoId != atual->grupoId))
        return Resultado::recusado(QStringLiteral("txtLogin"), QStringLiteral("O Login e o Grupo de Usuários deste usuário não podem ser alterados."));
    if (dados.grupoId == 0)
        return Resultado::recusado(QStringLiteral("cmbGrupo"), QStringLiteral("Escolha o Grupo de Usuários."));
    if (login.isEmpty())
        return Resultado::recusado(QStringLiteral("txtLogin"), QStringLiteral("Preencha o Login."));
    // A password is required only when inserting, that is, when the party has no user row yet.
    if (!atual && senha.isEmpty())
        return Resultado::recusado(QStringLiteral("txtSenha"), QStringLiteral("Preencha a Senha do novo usuário."));
    // One rule for every new password (an empty one here keeps the stored password).
    if (!senha.isEmpty())
        if (const QString problema = problemaNovaSenha(senha); !problema.isEmpty())
            return Resultado::recusado(QStringLiteral("txtSenha"), problema);

    {
        // The party itself is excluded from the search, so re-saving a user with an unchanged
        // login passes. The search matches every other party, not just those in one unit.
        Rows outro = database.query(SqlStatement(
            QStringLiteral("select PessoaID from PessoaUsuario where NomeAcesso = ? and PessoaID <> ?"),
            {login, dados.pessoaId}));
        // A match is checked before the query's success. A failed query finds no row, so it falls
        // through to the ok() test and returns as a write failure.
        if (outro.next())
            return Resultado::duplicado(QStringLiteral("txtLogin"), mensagemLoginExiste());
        if (!outro.ok())
            return Resultado::falhaGravacao(outro.error());
    }

    // Applies only to updates that change the group; inserts skip both tests.
    if (atual && atual->grupoId != dados.grupoId) {
        if (dados.pessoaId == contexto.usuario)
            return Resultado::recusado(QStringLiteral("cmbGrupo"), QStringLiteral("Você não pode mudar o seu próprio Grupo de Usuários."));
        // A count of 1 means this user is the only administrator. For example, with one
        // administrator moving to another group the save is refused; with two it is allowed.
        if (atual->grupoId == kGrupoAdministradores && contarAdministradores(database) <= 1)
            return Resultado::recusado(QStringLiteral("cmbGrupo"), mensagemUltimoAdministrador());
    }

    // The hash stays empty when no password was typed, and the UPDATE then leaves SenhaSistema
    // alone. An insert always reaches this point with a password, because the empty case was
    // refused earlier.
    QString hash;
    if (!senha.isEmpty()) {
        hash = hashPassword(senha);
        // An empty hash is treated as a failure instead of being written.
        if (hash.isEmpty())
            return Resultado::falhou(QStringLiteral("Não foi possível proteger a senha."));
    }
    const int nivel = codigo(dados.nivel);
    // The presentation flag is 1 only for a beginner and 0 for an experienced user.
    const int apresentar = dados.nivel == NivelExperiencia::Iniciante ? 1 : 0;

    return gravarDocumento(contexto, [&](Escrita& escrita) {
        Resultado feito;
        if (atual) {
            // The SET clause is built in pieces so that the password column is added only when
            // there is a new hash. The WHERE clause must be appended last.
            SqlStatement alteracao(QStringLiteral("UPDATE PessoaUsuario SET GrupoUsuarioID = ?, NomeAcesso = ?,"
                                                  " NivelExperiencia = ?, ApresentarConfiguracaoNivelExperiencia = ?"),
                                   {dados.grupoId, login, nivel, apresentar});
            if (!hash.isEmpty())
                alteracao.append(QStringLiteral(", SenhaSistema = ?"), {hash});
            alteracao.append(QStringLiteral(" WHERE PessoaID = ?"), {dados.pessoaId});
            feito = escrita.alterar(alteracao);
        } else {
            // A new row takes the working user's unit from the context.
            feito = escrita.executar(SqlStatement(
                QStringLiteral("INSERT INTO PessoaUsuario (UnidadeOperacionalID, PessoaID, GrupoUsuarioID, NomeAcesso,"
                               " NivelExperiencia, ApresentarConfiguracaoNivelExperiencia, SenhaSistema)"
                               " VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {unidade, dados.pessoaId, dados.grupoId, login, nivel, apresentar, hash}));
        }
        // A duplicate reported by the write itself is mapped to the login field with the same
        // message as the early check. This covers a login taken between that check and the write.
        if (feito.situacao == Situacao::Duplicado)
            return Resultado::duplicado(QStringLiteral("txtLogin"), mensagemLoginExiste());
        if (!feito.ok())
            return feito;
        // The party carries the user role once.
        bool temClasse = false;
        // existe fills temClasse. A failed read ends the lambda with its own result, before any
        // role row is written.
        if (Resultado lido = escrita.existe(SqlStatement(QStringLiteral("SELECT PessoaID FROM Pessoa_ClassePessoa "
                                                                        "WHERE PessoaID = ? AND ClassePessoaID = ?"),
                                                         {dados.pessoaId, kClasseUsuario}),
                                            temClasse);
            !lido.ok())
            return lido;
        // The role is inserted only when it is missing, so saving an existing user again adds no
        // second row. The insert's outcome goes through comChave with the party id.
        if (!temClasse)
            return comChave(escrita.executar(SqlStatement(
                                QStringLiteral("INSERT INTO Pessoa_ClassePessoa (PessoaID, ClassePessoaID) VALUES (?, ?)"),
                                {dados.pessoaId, kClasseUsuario})),
                            dados.pessoaId);
        // The role was already present, so the user row alone was written.
        return Resultado::sucesso(dados.pessoaId);
    });
}

Resultado excluirUsuario(qint64 pessoaId, const ContextoOperacao& contexto)
{
    // Checks run in order: write right, the reserved parties, the working user, existence, and
    // then the two administrator rules.
    if (!contexto.podeGravar())
        return Resultado::semPermissao(mensagemExclusaoNaoPermitida());
    Database& database = contexto.conexao();
    if (pessoaId == kUsuarioReservado || pessoaId == kUsuarioPrincipal)
        return Resultado::recusado(QStringLiteral("cmbDescricao"), QStringLiteral("Este usuário não pode ser excluído."));
    if (pessoaId == contexto.usuario)
        return Resultado::recusado(QStringLiteral("cmbDescricao"), QStringLiteral("O usuário em uso não pode excluir a si mesmo."));
    const std::optional<UsuarioCadastrado> atual = lerUsuario(database, pessoaId);
    if (!atual)
        return Resultado::recusado(QStringLiteral("cmbDescricao"), QStringLiteral("Esta pessoa não é usuário do sistema."));
    if (atual->grupoId == kGrupoAdministradores && contexto.grupoUsuario != kGrupoAdministradores)
        return Resultado::recusado(QStringLiteral("cmbDescricao"), mensagemSomenteAdministrador());
    // This is the same last-administrator count as on save. It is reached only when the working
    // user is an administrator.
    if (atual->grupoId == kGrupoAdministradores && contarAdministradores(database) <= 1)
        return Resultado::recusado(QStringLiteral("cmbDescricao"), mensagemUltimoAdministrador());

    return excluirDocumento(contexto, [&](Escrita& escrita) {
        // The role row is deleted first. If that delete fails, the lambda returns before the user
        // row is touched.
        if (Resultado r = escrita.executar(SqlStatement(
                QStringLiteral("DELETE FROM Pessoa_ClassePessoa WHERE ClassePessoaID IN (5) AND PessoaID = ?"), {pessoaId}));
            !r.ok())
            return r;
        return comChave(
            escrita.alterar(SqlStatement(QStringLiteral("DELETE FROM PessoaUsuario where PessoaID = ?"), {pessoaId})),
            pessoaId);
    });
}

} // namespace tarvelune::admin
