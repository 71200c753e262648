/*
 * Checks and stores a user's own password change. verificarTrocaSenha compares the current
 * password with the stored one and the confirmation with the new one. gravarNovaSenha checks the
 * new password's rules, hashes it and writes it.
 */
#include "shell/login/PasswordChange.h"

#include "common/messages/MostrarResultado.h"
#include "common/security/PasswordHash.h"
#include "common/security/PasswordRules.h"
#include "common/sql/Statements.h"
#include "common/ui/NomesJanelas.h"
#include "platform/db/Database.h"
#include "shell/login/LoginRule.h"

namespace tarvelune {

QString mensagemTrocaSenha(SituacaoTrocaSenha situacao)
{
    switch (situacao) {
    case SituacaoTrocaSenha::Aceita:
        return {};
    case SituacaoTrocaSenha::AtualNaoConfere:
        return QStringLiteral("Senha atual não confere.");
    case SituacaoTrocaSenha::ConfirmacaoNaoConfere:
        return QStringLiteral("Confirmação de senha não confere.");
    }
    return {};
}

SituacaoTrocaSenha verificarTrocaSenha(Database& database, qint64 pessoaId, const QString& atual, const QString& nova,
                                       const QString& confirmacao)
{
    QVariant armazenada;
    {
        Rows rows = database.query(
            {QStringLiteral("select SenhaSistema from PessoaUsuario where PessoaID = ?"), {pessoaId}});
        // No user row leaves armazenada null, which senhaConfere never accepts, so the answer is
        // AtualNaoConfere.
        if (rows.next())
            armazenada = rows.value(QStringLiteral("SenhaSistema"));
    }
    if (!senhaConfere(atual, armazenada))
        return SituacaoTrocaSenha::AtualNaoConfere;
    // Both sides are trimmed: "abc " confirms "abc", but "a bc" does not.
    if (confirmacao.trimmed() != nova.trimmed())
        return SituacaoTrocaSenha::ConfirmacaoNaoConfere;
    return SituacaoTrocaSenha::Aceita;
}

Resultado gravarNovaSenha(const QString& nova, const ContextoOperacao& contexto)
{
    // One rule for every new password: the creation's, the user window's and this.
    if (const QString problema = problemaNovaSenha(nova); !problema.isEmpty())
        return Resultado::recusado(QStringLiteral("txt_nova"), problema);
    // Hashed trimmed, since the login's senhaConfere verifies a stored hash against the trimmed
    // typed password.
    const QString hash = hashPassword(nova.trimmed());
    if (hash.isEmpty())
        return falhaInesperada(QStringLiteral("Não foi possível proteger a nova senha."),
                               QStringLiteral("gravarNovaSenha"), janelas::frmasenh);
    // The write and its outcome go through executarGravacao, with the context marked for write
    // permission.
    return executarGravacao(
        {QStringLiteral("update PessoaUsuario set SenhaSistema = ? where PessoaID = ?"), {hash, contexto.usuario}},
        contexto.comPermissao(PermissaoTela::Gravacao));
}

} // namespace tarvelune
