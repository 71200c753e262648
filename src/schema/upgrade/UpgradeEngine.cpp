#include "schema/upgrade/UpgradeEngine.h"

#include "platform/db/Database.h"
#include "schema/upgrade/BackupCopy.h"
#include "schema/upgrade/UpgradeSteps.h"

namespace tarvelune {

UpgradeEngine::UpgradeEngine(Database& database) : m_database(database) {}

UpgradeOutcome UpgradeEngine::run(int versaoAtual, int versaoAlvo)
{
    UpgradeOutcome outcome;
    outcome.versaoFinal = versaoAtual;
    if (versaoAtual >= versaoAlvo) {
        outcome.status = UpgradeOutcome::Status::NadaAFazer;
        return outcome;
    }
    if (!suporta(versaoAtual) || versaoAlvo > ultimaVersaoComPasso()) {
        outcome.status = UpgradeOutcome::Status::NaoSuportada;
        return outcome;
    }

    for (int versao = versaoAtual + 1; versao <= versaoAlvo; ++versao) {
        if (m_progress)
            m_progress(versao, versaoAtual, versaoAlvo);
        if (!runStep(versao, outcome))
            return outcome;
        outcome.versaoFinal = versao;
    }
    if (!finish(versaoAlvo, outcome))
        return outcome;
    outcome.status = UpgradeOutcome::Status::Concluida;
    return outcome;
}

bool UpgradeEngine::runStep(int versao, UpgradeOutcome& outcome)
{
    if (baseEmArquivo(m_database)) {
        const QString copia = nomeCopiaAtualizacao(m_database.parameters().sqliteFile, versao - 1);
        QString erro;
        if (!copiarBaseAberta(m_database, copia, erro)) {
            outcome.status = UpgradeOutcome::Status::FalhaCopia;
            outcome.passoComFalha = versao;
            outcome.operacao = copia;
            outcome.erro = erro;
            return false;
        }
        outcome.copias.append(copia);
    }

    Transaction transaction(m_database);
    if (!transaction.started()) {
        outcome.status = UpgradeOutcome::Status::FalhaPasso;
        outcome.passoComFalha = versao;
        outcome.operacao = QStringLiteral("BEGIN");
        outcome.erro = QStringLiteral("the database did not start a transaction (in use by another program?)");
        return false;
    }
    StepContext context(m_database, versao, m_hook);
    {
        context.apply(QStringLiteral("schema: what the step adds"), [&] {
            return schema::applyStepChanges(m_database, versao, schema::StepPhase::AddAndSeed);
        });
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
    outcome.operacao = context.ok() ? QStringLiteral("COMMIT") : context.operacaoComFalha();
    outcome.erro = context.ok() ? QStringLiteral("the step could not be committed") : context.erro();
    return false;
}

bool UpgradeEngine::finish(int versaoAlvo, UpgradeOutcome& outcome)
{
    Transaction transaction(m_database);
    StepContext context(m_database, versaoAlvo, {});
    context.exec(SqlStatement(QStringLiteral("UPDATE Configuracao SET Versao = ?"), {versaoAlvo}));
    context.exec(SqlStatement(QStringLiteral("UPDATE PessoaUsuario SET NovaVersao = ?"), {1}));
    if (transaction.started() && context.ok() && transaction.commit())
        return true;
    transaction.rollback();
    outcome.status = UpgradeOutcome::Status::FalhaFinal;
    outcome.operacao = context.operacaoComFalha();
    outcome.erro = context.erro();
    return false;
}

} // namespace tarvelune
