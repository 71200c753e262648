/*
 * Creates a new company's database: validation, then the password hash, then tables and first rows
 * written in one transaction. fillDatabase sets the order: engine extensions, tables, the company
 * and administrator parties and the admin group, the fixed rows that refer to company 7, then the
 * configuration, class and login rows. insertCompanyRow matches the given values to the columns
 * the schema version has, so one set of values serves every version.
 */
#include "schema/create/NewDatabase.h"

#include "common/security/PasswordHash.h"
#include "common/security/PasswordRules.h"
#include "platform/db/Database.h"
#include "platform/system/Clock.h"
#include "schema/model/Ddl.h"
#include "schema/model/Schema.h"

#include <QMap>

namespace tarvelune::schema {

namespace {

// A row of one of the company's tables. Columns the version does not have are
// left out; columns not given take the value the steps write into existing
// rows, 0 for yes/no, Null otherwise.
ApplyResult insertCompanyRow(Database& database, const Schema& schema, const QString& tableName,
                             const QMap<QString, QVariant>& given, bool completeColumns)
{
    // A table missing from this version's schema is skipped and counts as success.
    const TableDef* table = schema.table(tableName);
    if (!table)
        return {};
    QStringList columns;
    QVariantList values;
    for (const ColumnDef& column : table->columns) {
        QVariant value;
        bool present = false;
        // Names match without regard to case; if two given keys differ only in case, the later one
        // in map order wins.
        for (auto it = given.constBegin(); it != given.constEnd(); ++it)
            if (it.key().compare(column.name, Qt::CaseInsensitive) == 0) {
                value = it.value();
                present = true;
            }
        // In partial mode only given columns and NOT NULL columns are written; complete mode
        // writes every column.
        if (!present && !completeColumns && !column.notNull)
            continue;
        // A missing value takes the column's fill value, else 0 for yes/no columns, else an
        // invalid QVariant, which is written as Null.
        if (!present) {
            if (column.fill.isValid())
                value = column.fill;
            else if (column.kind == ColumnKind::YesNo)
                value = 0;
        }
        columns.append(column.name);
        values.append(value);
    }
    const DbResult result = database.exec(insertStatement(table->name, columns, values));
    if (!result.ok)
        return ApplyResult::failure(QStringLiteral("INSERT INTO ") + table->name, result.description);
    return {};
}

ApplyResult fillDatabase(Database& database, const NewCompany& company, const QString& hash, int version)
{
    // Rows are written against the schema of the requested version, so older versions skip columns
    // they lack.
    const Schema schema = schemaAt(version);
    const QDate today = clock().today();

    if (ApplyResult result = ensureEngineExtensions(database); !result)
        return result;
    if (ApplyResult result = createTables(database, version); !result)
        return result;

    // The company comes first: fixed rows (the cash account) refer to it.
    const QList<std::pair<QString, QMap<QString, QVariant>>> beforeRows{
        {"Pessoa",
         {{"PessoaID", kEmpresaPessoaID}, {"TipoPessoaID", 2}, {"SituacaoID", 1}, {"Nome", company.nomeEmpresa.trimmed()},
          {"DataInclusao", today}, {"UnidadeOperacionalID", kEmpresaPessoaID}}},
        {"Pessoa",
         {{"PessoaID", kAdministradorPessoaID}, {"TipoPessoaID", 1}, {"SituacaoID", 1},
          {"Nome", company.nomeAdministrador.trimmed().isEmpty() ? company.usuario.trimmed()
                                                                  : company.nomeAdministrador.trimmed()},
          {"DataInclusao", today}, {"UnidadeOperacionalID", kEmpresaPessoaID}}},
        {"GrupoUsuario", {{"GrupoUsuarioID", kGrupoAdministradores}, {"Descricao", "Administradores"}}},
    };
    // These rows are written in partial mode, leaving out nullable columns that are not given.
    for (const auto& [table, values] : beforeRows)
        if (ApplyResult result = insertCompanyRow(database, schema, table, values, false); !result)
            return result;

    // The fixed rows receive company 7's identifier, which is why the company party is inserted
    // before them.
    if (ApplyResult result = insertFixedRows(database, version, {kEmpresaPessoaID}); !result)
        return result;

    const QList<std::pair<QString, QMap<QString, QVariant>>> afterRows{
        // Normal ICMS regime (-1); the administrator is asked for the company
        // type at the first login.
        {"Configuracao",
         {{"ClienteID", kEmpresaPessoaID}, {"Versao", version}, {"DataJornada", today}, {"PercentualICMS", -1.0},
          {"TipoEmpresaID", 2}, {"DataProcessamento", today}, {"ApresentarTipoEmpresaID", 1},
          {"FormatacaoNumeroNota", "00000"}, {"SaltoLinhaItem", 200}, {"OptanteSimplesFederal", 0},
          {"AliquotaSimplesFederal", 0.0}}},
        {"ConfiguracaoUnidadeOperacional",
         {{"UnidadeOperacionalID", kEmpresaPessoaID}, {"SaltoLinhaItem", 200}, {"FormatacaoNumeroNota", "00000"}}},
        {"Pessoa_ClassePessoa", {{"PessoaID", kAdministradorPessoaID}, {"ClassePessoaID", 5}}},
        {"PessoaUsuario",
         {{"PessoaID", kAdministradorPessoaID}, {"NomeAcesso", company.usuario.trimmed()}, {"SenhaSistema", hash},
          {"GrupoUsuarioID", kGrupoAdministradores}, {"UnidadeOperacionalID", kEmpresaPessoaID}}},
    };
    // These rows are written in complete mode, so every column of the version gets a value.
    for (const auto& [table, values] : afterRows)
        if (ApplyResult result = insertCompanyRow(database, schema, table, values, true); !result)
            return result;
    return {};
}

} // namespace

// Names are checked after trimming, e.g. 101 characters rejected, 100 accepted; only the first
// problem is returned, and password rules run only when no precomputed hash is given.
QString validarNovaEmpresa(const NewCompany& company)
{
    if (company.nomeEmpresa.trimmed().isEmpty())
        return QStringLiteral("Informe o nome da empresa.");
    if (company.nomeEmpresa.trimmed().size() > 100)
        return QStringLiteral("O nome da empresa deve ter no máximo 100 caracteres.");
    if (company.usuario.trimmed().isEmpty())
        return QStringLiteral("Informe o login do administrador.");
    if (company.usuario.trimmed().size() > 50)
        return QStringLiteral("O login do administrador deve ter no máximo 50 caracteres.");
    if (company.senhaHash.isEmpty())
        return problemaNovaSenha(company.senha);
    return {};
}

ApplyResult createCompanyDatabase(Database& database, const NewCompany& company, int version)
{
    if (const QString problem = validarNovaEmpresa(company); !problem.isEmpty())
        return ApplyResult::failure({}, problem);
    // The login and the password window take the password trimmed.
    const QString hash = company.senhaHash.isEmpty() ? hashPassword(company.senha.trimmed()) : company.senhaHash;
    // A precomputed hash is checked here too, so a malformed one is refused before anything is
    // written.
    if (!isPasswordHash(hash))
        return ApplyResult::failure({}, QStringLiteral("Não foi possível proteger a senha do administrador."));

    // One transaction: a failure leaves the database empty. Inside a caller's
    // transaction the work joins it.
    Transaction transaction(database);
    // Fails only when no transaction of its own started and no caller's transaction is active.
    if (!transaction.started() && !database.inTransaction())
        return ApplyResult::failure(QStringLiteral("BEGIN"), QStringLiteral("a transação não pôde ser iniciada"));
    ApplyResult result = fillDatabase(database, company, hash, version);
    // Commits only a transaction this call started; within a caller's transaction committing is
    // left to the caller.
    if (result && transaction.started() && !transaction.commit())
        result = ApplyResult::failure(QStringLiteral("COMMIT"), QStringLiteral("a transação não pôde ser confirmada"));
    return result;
}

} // namespace tarvelune::schema
