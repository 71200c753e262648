#pragma once
#include "common/domain/CodigosDominio.h"
#include "admin/users/Administradores.h"
#include "common/outcome/Resultado.h"
#include "common/session/ContextoOperacao.h"

#include <QString>

#include <optional>

namespace tarvelune {
class Database;
}

namespace tarvelune::admin {

// A user as the user register shows it. The password is never read back:
// only whether one is stored.
struct UsuarioCadastrado {
    qint64 pessoaId = 0;
    qint64 grupoId = 0;
    QString grupoDescricao;
    QString login;
    NivelExperiencia nivel = NivelExperiencia::Iniciante;
    bool temSenha = false;
};

// What the user register saves. An empty password keeps the stored one
// (a new user must have one); a typed one is stored as its salted hash.
struct DadosUsuario {
    qint64 pessoaId = 0;
    qint64 grupoId = 0;
    QString login;
    QString senha;
    NivelExperiencia nivel = NivelExperiencia::Iniciante;
};

// The user record of the party; no value when the party is not a user.
std::optional<UsuarioCadastrado> lerUsuario(Database& database, qint64 pessoaId);

// How many users the administrators' group has.
qint64 contarAdministradores(Database& database);

// Inserts or updates the user (with the party's user role), in one
// transaction. Refused: party 1; a login or group change of party 2; a login
// already taken ("Login já existe no banco de dados central."); a new user
// without a password; the last administrator leaving the administrators'
// group; the working user changing their own group; anyone but an
// administrator making, changing or removing an administrator. The working user
// is the context's (its party and group); its unit is written on insert.
Resultado gravarUsuario(const DadosUsuario& dados, const ContextoOperacao& contexto);

// Deletes the user and the party's user role, in one transaction. Refused
// for the reserved parties 1 and 2, for the working user, for the last
// administrator and for an administrator when the working user is not one.
Resultado excluirUsuario(qint64 pessoaId, const ContextoOperacao& contexto);

QString mensagemLoginExiste();

} // namespace tarvelune::admin
