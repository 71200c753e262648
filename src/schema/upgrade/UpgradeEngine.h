#pragma once
#include "schema/upgrade/StepContext.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace tarvelune {

// The end of every upgrade: what a new database holds that no step writes
// (tables of this program's own, No in the yes/no options of Configuracao,
// the declared indexes and the text width checks: completeSchema).
schema::ApplyResult completarComoBaseNova(Database& database);


class Database;

// How an upgrade run ended.
struct UpgradeOutcome {
    enum class Status {
        Concluida,        // every step ran; Versao is the target and every user has NovaVersao
        NadaAFazer,       // the database is not older than the target
        NaoSuportada,     // older than the first version this program carries forward; nothing changed
        FalhaCopia,       // the copy before a step could not be made
        FalhaPasso,       // a step failed and was rolled back
        FalhaFinal,       // the closing writes (Versao, NovaVersao) failed
    };
    Status status = Status::NadaAFazer;
    int versaoFinal = 0;       // the stored version after the run
    int passoComFalha = 0;     // the step that failed (FalhaCopia, FalhaPasso)
    QString operacao;          // the statement or operation that failed
    QString erro;              // the engine's description
    DbResult causa;            // the failure with the engine's code, for the message
    QStringList copias;        // copies written, in order

    bool ok() const { return status == Status::Concluida || status == Status::NadaAFazer; }
};

// Runs the missing upgrade steps of a database, in ascending order. Before
// each step a file database is copied beside itself; each step runs in one
// transaction together with the write of its version number, so the stored
// version always names the last step fully applied and a step that fails
// leaves the database as it was before it.
class UpgradeEngine {
public:
    static constexpr int primeiraVersaoSuportada = 40;

    using Progress = std::function<void(int versao, int versaoAtual, int versaoAlvo)>;

    explicit UpgradeEngine(Database& database);

    // Called before each step runs.
    void setProgress(Progress progress) { m_progress = std::move(progress); }
    // Tests: lets an operation of a step fail on purpose.
    void setFaultHook(UpgradeFaultHook hook) { m_hook = std::move(hook); }

    static bool suporta(int versaoAtual) { return versaoAtual >= primeiraVersaoSuportada; }

    UpgradeOutcome run(int versaoAtual, int versaoAlvo);

private:
    bool runStep(int versao, UpgradeOutcome& outcome);
    bool finish(int versaoAlvo, UpgradeOutcome& outcome);

    Database& m_database;
    Progress m_progress;
    UpgradeFaultHook m_hook;
};

} // namespace tarvelune
