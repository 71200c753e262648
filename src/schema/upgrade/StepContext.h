#pragma once
#include "platform/db/Database.h"
#include "schema/model/SchemaApply.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>

namespace tarvelune {

// Called before each operation of a step (1, 2, 3 … within the step); false
// makes that operation fail as if the database had refused it. Tests use it
// to break a step in the middle.
using UpgradeFaultHook = std::function<bool(int versao, int ordem, const QString& operacao)>;

// What one upgrade step runs its statements through. The first failure stops
// the step: later operations do nothing, and the engine rolls the step back.
class StepContext {
public:
    StepContext(Database& database, int versao, UpgradeFaultHook hook = {});

    Database& db() { return m_database; }
    int versao() const { return m_versao; }
    bool ok() const { return m_ok; }
    const QString& operacaoComFalha() const { return m_failedOperation; }
    const QString& erro() const { return m_error; }
    // The failure with the engine's code when a statement failed.
    const DbResult& falha() const { return m_failure; }

    bool exec(const SqlStatement& statement);
    // Every row of a read, taken in full before the step writes anything, so
    // that writes never disturb a result still being read.
    QList<QVariantMap> rows(const SqlStatement& statement);
    QVariant scalar(const SqlStatement& statement);
    // A share of the schema model (what the step adds or removes) as one operation.
    bool apply(const QString& operacao, const std::function<schema::ApplyResult()>& work);

    // Highest key + 1 (at least 1), and the key below every existing one and
    // below 0, for the reserved negative identifiers.
    qint64 proximoID(const QString& tabela);
    qint64 idNegativoAnterior(const QString& tabela);
    // The operational units that have a ConfiguracaoUnidadeOperacional row.
    QList<qint64> unidades();

private:
    bool next(const QString& operacao);
    void fail(const QString& operacao, const DbResult& failure);

    Database& m_database;
    int m_versao;
    UpgradeFaultHook m_hook;
    int m_ordem = 0;
    bool m_ok = true;
    QString m_failedOperation;
    QString m_error;
    DbResult m_failure;
};

} // namespace tarvelune
