#include "shell/login/LoginRule.h"

#include "common/security/PasswordHash.h"
#include "common/session/Session.h"
#include "common/sql/NullValues.h"
#include "platform/db/Database.h"
#include "platform/system/Workstation.h"
#include "shell/startup/WorkstationRow.h"

namespace tarvelune {

QString mensagemLogin(SituacaoLogin situacao)
{
    switch (situacao) {
    case SituacaoLogin::Aceito:
        return {};
    case SituacaoLogin::NomeVazio:
        return QStringLiteral("Nome deve ser preenchido.");
    case SituacaoLogin::SenhaVazia:
        return QStringLiteral("Senha deve ser preenchida.");
    case SituacaoLogin::UsuarioNaoEncontrado:
        return QStringLiteral("Usuário não encontrado. O acesso foi negado.");
    case SituacaoLogin::SenhaIncorreta:
        return QStringLiteral("Senha incorreta. O acesso foi negado.");
    }
    return {};
}

bool senhaConfere(const QString& digitada, const QVariant& armazenada)
{
    if (armazenada.isNull() || !armazenada.isValid())
        return false;
    const QString guardada = armazenada.toString().trimmed();
    if (isPasswordHash(guardada)) {
        const QString aparada = digitada.trimmed();
        // A hash made of a password with blanks around it (typed that way when
        // the database was created) still answers to the password as typed.
        return verifyPassword(aparada, guardada) || (aparada != digitada && verifyPassword(digitada, guardada));
    }
    return guardada == digitada.trimmed();
}

ResultadoLogin verificarLogin(Database& database, const QString& nome, const QString& senha)
{
    ResultadoLogin resultado;
    if (nome.trimmed().isEmpty()) {
        resultado.situacao = SituacaoLogin::NomeVazio;
        return resultado;
    }
    if (senha.trimmed().isEmpty()) {
        resultado.situacao = SituacaoLogin::SenhaVazia;
        return resultado;
    }

    Rows rows = database.query({QStringLiteral("SELECT b.NomeAcesso, a.PessoaId, b.SenhaSistema, b.NivelExperiencia, "
                                               "b.GrupoUsuarioID, b.NovaVersao "
                                               "FROM Pessoa a, PessoaUsuario b "
                                               "Where a.PessoaId = b.PessoaId AND b.NomeAcesso = ?"),
                                {nome}});
    if (!rows.next()) {
        resultado.situacao = SituacaoLogin::UsuarioNaoEncontrado;
        return resultado;
    }
    const QVariant armazenada = rows.value(QStringLiteral("SenhaSistema"));
    if (!senhaConfere(senha, armazenada)) {
        resultado.situacao = SituacaoLogin::SenhaIncorreta;
        return resultado;
    }

    UsuarioLogin& usuario = resultado.usuario;
    usuario.nomeAcesso = gfNuloTexto(rows.value(QStringLiteral("NomeAcesso")));
    usuario.pessoaId = gfNuloInteiro(rows.value(QStringLiteral("PessoaId")));
    usuario.nivelExperiencia = int(gfNuloInteiro(rows.value(QStringLiteral("NivelExperiencia"))));
    usuario.grupoUsuarioId = gfNuloInteiro(rows.value(QStringLiteral("GrupoUsuarioID")));
    usuario.novaVersao = gfNuloSimNao(rows.value(QStringLiteral("NovaVersao")));
    usuario.senhaEmTextoClaro = !isPasswordHash(armazenada.toString().trimmed());
    resultado.situacao = SituacaoLogin::Aceito;
    return resultado;
}

void registrarLogin(Database& database, const UsuarioLogin& usuario, const QString& senhaDigitada)
{
    if (usuario.senhaEmTextoClaro) {
        // The clear text matched: from now on only its hash is kept.
        const QString hash = hashPassword(senhaDigitada.trimmed());
        if (hash.isEmpty()
            || !database
                    .exec({QStringLiteral("UPDATE PessoaUsuario SET SenhaSistema = ? WHERE PessoaID = ?"),
                           {hash, usuario.pessoaId}})
                    .ok)
            qWarning("Tarvelune: the password of user %lld could not be replaced by its hash",
                     static_cast<long long>(usuario.pessoaId));
    }

    Session& s = sessao();
    s.nivelExperiencia = usuario.nivelExperiencia;
    s.nomeUsuario = usuario.nomeAcesso;
    s.pessoaIdUsuario = usuario.pessoaId;
    s.grupoUsuarioId = usuario.grupoUsuarioId;
    if (s.numeroHD.isEmpty())
        s.numeroHD = workstationId();
    gravarUltimoNomeAcesso(database, s.numeroHD, usuario.nomeAcesso);
}

ResultadoLogin efetuarLogin(Database& database, const QString& nome, const QString& senha)
{
    ResultadoLogin resultado = verificarLogin(database, nome, senha);
    if (resultado.situacao == SituacaoLogin::Aceito)
        registrarLogin(database, resultado.usuario, senha);
    return resultado;
}

} // namespace tarvelune
