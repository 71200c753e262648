#pragma once
#include "schema/model/SchemaApply.h"
#include "shell/config/NewDatabaseSetup.h"

#include <QList>
#include <QString>

namespace tarvelune {

class Database;

// The demo database: a company with two operational units, an administrator
// and a sales user whose group works only in the second unit, and a few
// registers (brands, units of measure, countries, states, cities,
// neighbourhoods, clients) in each unit. Its passwords are demo data, meant
// to be printed; they are stored hashed like any other.
struct UsuarioDemo {
    QString login;
    QString senha;
    QString descricao;
};

// The administrator first, then the limited user.
QList<UsuarioDemo> usuariosDemo();
QString nomeEmpresaDemo();

// The identifiers the demo gives its group and its second unit.
inline constexpr qint64 kGrupoVendasDemo = 2;

// Adds the demo rows to a new company database whose administrator is the
// demo's (createCompanyDatabase with usuariosDemo().first()). One transaction:
// on failure nothing is added.
schema::ApplyResult preencherDadosDemo(Database& database);

// Creates the demo database file and Zelvarin.ocx in `pasta`, as
// criarBaseArquivo does, then adds the demo rows. An existing database is
// never touched.
NovaBaseResultado criarBaseDemo(const QString& pasta);

// The lines that tell the demo logins and passwords.
QString textoLoginsDemo();

} // namespace tarvelune
