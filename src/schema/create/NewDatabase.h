#pragma once
#include "schema/model/SchemaApply.h"
#include "schema/model/TableDef.h"

#include <QString>

namespace tarvelune {
class Database;
}

namespace tarvelune::schema {

// Who a new company database is for.
struct NewCompany {
    QString nomeEmpresa;        // the company: party 7, the first operational unit
    QString usuario;            // the administrator's login (NomeAcesso)
    QString senha;              // the administrator's password; stored only as a salted hash
    QString nomeAdministrador;  // the administrator's party name; empty = the login
    // An already computed hash of the password (hashPassword), used instead of
    // hashing `senha`: lets tests reuse one hash for every database they make.
    QString senhaHash;
};

// The identifiers a new database gives its first rows.
constexpr qint64 kEmpresaPessoaID = 7;       // the company, first operational unit
constexpr qint64 kGrupoAdministradores = 1;  // the administrators' group
// The administrator is the built-in user 2: it keeps its login and group and
// cannot be deleted; its password and experience level can change.
constexpr qint64 kAdministradorPessoaID = 2;

// Why a company cannot be created from these values (empty = it can).
QString validarNovaEmpresa(const NewCompany& company);

// Fills an empty database: tables of schemaAt(version), fixed rows, the company
// (Pessoa 7 with its unit rows, Configuracao with Versao = version,
// ConfiguracaoUnidadeOperacional of unit 7), group 1 and one administrator in it.
// Runs in one transaction where the engine allows; on failure nothing is left
// (SQLite, PostgreSQL). A version below 68 gives the database as it stood then,
// for the upgrade's tests.
ApplyResult createCompanyDatabase(Database& database, const NewCompany& company, int version = kSchemaVersion);

} // namespace tarvelune::schema
