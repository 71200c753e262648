/*
 * Drives a database from its stored version to a target. Each step runs in its own transaction,
 * with a file copy first for file databases. run() checks the range, switches off text width
 * checks for the steps, calls runStep() for each version in turn, and then calls finish().
 * runStep() applies the model's additions, the step's data changes, the model's removals and the
 * Versao write, in that order, through one StepContext. finish() writes what a new database holds,
 * sets the version again and flags every user. Each failure fills UpgradeOutcome with the status,
 * the failed operation and the cause.
 */
#include "schema/upgrade/UpgradeEngine.h"

#include "platform/db/Database.h"
#include "schema/model/Ddl.h"
#include "schema/model/Schema.h"
#include "schema/upgrade/BackupCopy.h"
#include "schema/upgrade/SchemaCompletion.h"
#include "schema/upgrade/UpgradeSteps.h"

#include <QScopeGuard>

namespace tarvelune {

namespace {

// From the engine's catalogue: a failed read would end a PostgreSQL transaction.
bool tabelaExiste(Database& database, const QString& tabela)
{
    // Table names are compared lowercased, so the case the engine stored does not matter.
    const QString consulta = database.engine() == Dialect::Sqlite
        ? QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND LOWER(name) = LOWER(?)")
        : QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE LOWER(table_name) = LOWER(?)");
    return database.scalar({consulta, {tabela}}).toInt() > 0;
}

} // namespace

schema::ApplyResult completarComoBaseNova(Database& database)
{
    const schema::Schema atual = schema::schemaAt(schema::kSchemaVersion);
    // Tables of this program that no step creates (the per-workstation row of
    // the login): a database that came from the old program lacks them.
    for (const schema::TableDef& tabela : atual.tables) {
        // Only base-step tables still missing are considered.
        if (tabela.createdIn != schema::kBaseStep || tabelaExiste(database, tabela.name))
            continue;
        // Of those, only EstacaoTrabalho is created; any other missing base table is skipped.
        if (tabela.name.compare(QStringLiteral("EstacaoTrabalho"), Qt::CaseInsensitive) != 0)
            continue;
        const DbResult criada = database.exec(schema::createTableStatement(tabela, database.engine()));
        if (!criada.ok)
            return schema::ApplyResult::failure(QStringLiteral("CREATE TABLE ") + tabela.name, criada.description);
    }
    // The steps add their yes/no options without a value for the existing row;
    // a new database holds No (0) in each.
    if (const schema::TableDef* configuracao = atual.table(QStringLiteral("Configuracao"))) {
        for (const schema::ColumnDef& coluna : configuracao->columns) {
            if (coluna.kind != ColumnKind::YesNo)
                continue;
            // The column name comes from the model and is inserted into the SQL text. Rows that
            // already have a value keep it.
            const DbResult feito = database.exec(
                QStringLiteral("UPDATE Configuracao SET %1 = 0 WHERE %1 IS NULL").arg(coluna.name));
            if (!feito.ok)
                return schema::ApplyResult::failure(QStringLiteral("UPDATE Configuracao ") + coluna.name,
                                                    feito.description);
        }
    }
    // The indexes and text width checks a new database has from the start.
    return schema::completeSchema(database);
}

UpgradeEngine::UpgradeEngine(Database& database) : m_database(database) {}

// For example, run(40, 43) runs steps 41, 42 and 43. If 42 fails, versaoFinal stays 41, the last
// committed step.
UpgradeOutcome UpgradeEngine::run(int versaoAtual, int versaoAlvo)
{
    UpgradeOutcome outcome;
    outcome.versaoFinal = versaoAtual;
    // A database already at or past the target reports nothing to do, and it is checked before the
    // support range.
    if (versaoAtual >= versaoAlvo) {
        outcome.status = UpgradeOutcome::Status::NadaAFazer;
        return outcome;
    }
    if (!suporta(versaoAtual) || versaoAlvo > ultimaVersaoComPasso()) {
        outcome.status = UpgradeOutcome::Status::NaoSuportada;
        return outcome;
    }

    {
        // Rows an earlier program stored longer than their columns are moved
        // as they are: a step never fails on them (the widths are enforced
        // on what is written afterwards).
        const bool checked = m_database.textWidthsChecked();
        // Turned off for the steps only. The scope guard restores the previous setting on every
        // exit, early returns included, so finish() runs with it as before.
        m_database.setTextWidthsChecked(false);
        const auto restore = qScopeGuard([&] { m_database.setTextWidthsChecked(checked); });
        for (int versao = versaoAtual + 1; versao <= versaoAlvo; ++versao) {
            if (m_progress)
                m_progress(versao, versaoAtual, versaoAlvo);
            if (!runStep(versao, outcome))
                return outcome;
            // Advanced only after the step committed.
            outcome.versaoFinal = versao;
        }
    }
    // Runs only when every step committed.
    if (!finish(versaoAlvo, outcome))
        return outcome;
    outcome.status = UpgradeOutcome::Status::Concluida;
    return outcome;
}

bool UpgradeEngine::runStep(int versao, UpgradeOutcome& outcome)
{
    // The copy is named after the version before the step, so it holds the database as that step
    // found it.
    if (baseEmArquivo(m_database)) {
        const QString copia = nomeCopiaAtualizacao(m_database.parameters().sqliteFile, versao - 1);
        QString erro;
        if (!copiarBaseAberta(m_database, copia, erro)) {
            outcome.status = UpgradeOutcome::Status::FalhaCopia;
            outcome.passoComFalha = versao;
            outcome.operacao = copia;
            outcome.erro = erro;
            outcome.causa = DbResult::failure(erro);
            return false;
        }
        outcome.copias.append(copia);
    }

    // Everything up to the Versao write shares this transaction, so a failure leaves the database
    // as the previous step left it.
    Transaction transaction(m_database);
    if (!transaction.started()) {
        outcome.status = UpgradeOutcome::Status::FalhaPasso;
        outcome.passoComFalha = versao;
        outcome.operacao = QStringLiteral("BEGIN");
        outcome.causa = m_database.transactionFailure();
        outcome.erro = outcome.causa.description;
        return false;
    }
    // A fresh context per step: the operation count restarts at 1 and an earlier step's failure
    // never carries over.
    StepContext context(m_database, versao, m_hook);
    {
        context.apply(QStringLiteral("schema: what the step adds"), [&] {
            return schema::applyStepChanges(m_database, versao, schema::StepPhase::AddAndSeed);
        });
        // Runs between the model's additions and removals, so the data step can use new columns
        // and still read those about to be dropped.
        msAtualizarVersao(versao, context);
        context.apply(QStringLiteral("schema: what the step removes"), [&] {
            return schema::applyStepChanges(m_database, versao, schema::StepPhase::Remove);
        });
        context.exec(SqlStatement(QStringLiteral("UPDATE Configuracao SET Versao = ?"), {versao}));
    }
    if (context.ok() && transaction.commit())
        return true;

    transaction.rollback();
    outcome.status = UpgradeOutcome::Status::FalhaPasso;
    outcome.passoComFalha = versao;
    // With the context still ok, the failure was the commit itself, and the database's transaction
    // failure is the cause.
    outcome.operacao = context.ok() ? QStringLiteral("COMMIT") : context.operacaoComFalha();
    outcome.causa = context.ok() ? m_database.transactionFailure() : context.falha();
    outcome.erro = outcome.causa.description;
    return false;
}

// The closing writes get no fault hook. A BEGIN that did not start is reported as BEGIN, with the
// transaction failure as cause.
bool UpgradeEngine::finish(int versaoAlvo, UpgradeOutcome& outcome)
{
    Transaction transaction(m_database);
    StepContext context(m_database, versaoAlvo, {});
    context.apply(QStringLiteral("what a new database holds"), [&] { return completarComoBaseNova(m_database); });
    context.exec(SqlStatement(QStringLiteral("UPDATE Configuracao SET Versao = ?"), {versaoAlvo}));
    // Every user row is flagged, with no condition.
    context.exec(SqlStatement(QStringLiteral("UPDATE PessoaUsuario SET NovaVersao = ?"), {1}));
    if (transaction.started() && context.ok() && transaction.commit())
        return true;
    const bool comecou = transaction.started();
    transaction.rollback();
    outcome.status = UpgradeOutcome::Status::FalhaFinal;
    outcome.operacao = !comecou ? QStringLiteral("BEGIN") : context.ok() ? QStringLiteral("COMMIT") : context.operacaoComFalha();
    outcome.causa = !comecou || context.ok() ? m_database.transactionFailure() : context.falha();
    outcome.erro = outcome.causa.description;
    return false;
}

} // namespace tarvelune
