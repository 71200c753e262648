#pragma once
#include "common/domain/CodigosDominio.h"
#include <QString>
#include <QVariant>
#include <QtGlobal>

namespace tarvelune {

class Database;

// What the login found out about a name and a password.
enum class SituacaoLogin {
    Aceito,
    NomeVazio,            // "Nome deve ser preenchido."
    SenhaVazia,           // "Senha deve ser preenchida."
    UsuarioNaoEncontrado, // "Usuário não encontrado. O acesso foi negado."
    SenhaIncorreta,       // "Senha incorreta. O acesso foi negado."
};

// The user's part of the session, as read from PessoaUsuario.
struct UsuarioLogin {
    QString nomeAcesso;       // as stored
    qint64 pessoaId = 0;
    NivelExperiencia nivelExperiencia = NivelExperiencia::Iniciante;
    qint64 grupoUsuarioId = 0;
    bool novaVersao = false;
    // The stored password was still in the clear (a database brought from
    // the old program): it is replaced by its hash at this login.
    bool senhaEmTextoClaro = false;
};

struct ResultadoLogin {
    SituacaoLogin situacao = SituacaoLogin::UsuarioNaoEncontrado;
    UsuarioLogin usuario;     // filled when accepted
};

// The message of a refusal; empty for Aceito.
QString mensagemLogin(SituacaoLogin situacao);

// Whether a typed password matches the stored SenhaSistema: Null never
// matches; a stored hash is verified with the trimmed password; a password
// still stored in the clear is compared trimmed on both sides, upper and
// lower case told apart.
bool senhaConfere(const QString& digitada, const QVariant& armazenada);

// Checks a name and a password against the users of the database, without
// writing anything. The name is looked up exactly as typed (upper and lower
// case are the database's rule); blank means empty after trimming.
ResultadoLogin verificarLogin(Database& database, const QString& nome, const QString& senha);

// After an accepted login: replaces a clear-text password by its hash, fills
// the user's part of the session and remembers the name on this workstation.
// False when that write failed: the database takes no writes (read only).
bool registrarLogin(Database& database, const UsuarioLogin& usuario, const QString& senhaDigitada);

// Failed logins in a row on this workstation during this run, whatever the
// names; from the kFalhasSemEspera-th one on, the login waits before the next
// try, twice as long each time, up to kEsperaMaximaMs. An accepted login
// starts again. Each name's own failures are kept across runs (FalhasLogin.h).
inline constexpr int kFalhasSemEspera = 3;
inline constexpr int kEsperaMaximaMs = 30000;
int falhasLoginSeguidas();
void registrarFalhaLogin();
void zerarFalhasLogin();
// The wait after `falhas` failures in a row, in milliseconds.
int esperaAposFalhasMs(int falhas);

// Both, as the login window runs them: the result of the check, and on
// acceptance the writes and the session.
ResultadoLogin efetuarLogin(Database& database, const QString& nome, const QString& senha);

} // namespace tarvelune
