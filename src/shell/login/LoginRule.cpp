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

namespace {

// A hash of a password nobody types: an unknown name is checked against it so
// that it takes as long as a wrong password, and the time of the answer does
// not tell which names exist.
const char* const kHashFicticio =
    "$argon2id$v=19$m=65536,t=2,p=1$xiroRdiNleZmUAb0Dl6Y4Q$MHkNux5zJDAgZ/JPeB0SHhL+l1X9MnafdQU5ewcLnaA";

int g_falhasSeguidas = 0;

} // namespace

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
    // A password still in the clear costs a hash check too, so that the
    // time of the answer is the same for every user.
    verifyPassword(digitada.trimmed(), QString::fromLatin1(kHashFicticio));
    return guardada == digitada.trimmed();
}


int falhasLoginSeguidas()
{
    return g_falhasSeguidas;
}

void registrarFalhaLogin()
{
    ++g_falhasSeguidas;
}

void zerarFalhasLogin()
{
    g_falhasSeguidas = 0;
}

int esperaAposFalhasMs(int falhas)
{
    if (falhas < kFalhasSemEspera)
        return 0;
    const int expoente = qMin(falhas - kFalhasSemEspera, 5);
    return qMin(1000 << expoente, kEsperaMaximaMs);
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
        senhaConfere(senha, QString::fromLatin1(kHashFicticio));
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
    usuario.nivelExperiencia = nivelExperienciaDe(int(gfNuloInteiro(rows.value(QStringLiteral("NivelExperiencia")))));
    usuario.grupoUsuarioId = gfNuloInteiro(rows.value(QStringLiteral("GrupoUsuarioID")));
    usuario.novaVersao = gfNuloSimNao(rows.value(QStringLiteral("NovaVersao")));
    usuario.senhaEmTextoClaro = !isPasswordHash(armazenada.toString().trimmed());
    resultado.situacao = SituacaoLogin::Aceito;
    return resultado;
}

bool registrarLogin(Database& database, const UsuarioLogin& usuario, const QString& senhaDigitada)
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
    return gravarUltimoNomeAcesso(database, s.numeroHD, usuario.nomeAcesso);
}

ResultadoLogin efetuarLogin(Database& database, const QString& nome, const QString& senha)
{
    ResultadoLogin resultado = verificarLogin(database, nome, senha);
    if (resultado.situacao == SituacaoLogin::Aceito)
        registrarLogin(database, resultado.usuario, senha);
    return resultado;
}

} // namespace tarvelune
