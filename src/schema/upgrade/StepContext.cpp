/*
 * Runs one upgrade step's statements against the database while counting them and keeping the
 * first failure. Every public operation first passes through next(). Once m_ok is false, next()
 * refuses and the call returns an empty or false result without touching the database. While m_ok
 * is true, next() numbers the operation and asks the optional fault hook. fail() records the
 * operation text, the description and the full DbResult for the engine to report.
 */
#include "schema/upgrade/StepContext.h"

#include "common/sql/NullValues.h"
#include "common/sql/Statements.h"

namespace tarvelune {

StepContext::StepContext(Database& database, int versao, UpgradeFaultHook hook)
    : m_database(database), m_versao(versao), m_hook(std::move(hook))
{
}

// The counter grows only while the step is healthy, so the hook sees 1, 2, 3… for the operations
// actually attempted. A refusal from the hook is recorded as a failure of that operation, as a
// database refusal would be.
bool StepContext::next(const QString& operacao)
{
    if (!m_ok)
        return false;
    ++m_ordem;
    if (m_hook && !m_hook(m_versao, m_ordem, operacao)) {
        fail(operacao, DbResult::failure(QStringLiteral("simulated failure")));
        return false;
    }
    return true;
}

// Only reached while m_ok is still true, so the first failure is the one kept.
void StepContext::fail(const QString& operacao, const DbResult& failure)
{
    m_ok = false;
    m_failedOperation = operacao;
    m_error = failure.description;
    m_failure = failure;
}

// The statement text also serves as the operation name passed to the hook and reported on failure.
bool StepContext::exec(const SqlStatement& statement)
{
    if (!next(statement.text))
        return false;
    const DbResult result = m_database.exec(statement);
    if (!result.ok)
        fail(statement.text, result);
    return result.ok;
}

// Column names are lowercased as keys, so `campo()` and direct lookups must use lowercase names. A
// failed or refused read gives an empty list, which cannot be told apart from no rows without
// checking ok().
QList<QVariantMap> StepContext::rows(const SqlStatement& statement)
{
    QList<QVariantMap> result;
    if (!next(statement.text))
        return result;
    Rows read = m_database.query(statement);
    if (!read.ok()) {
        fail(statement.text, DbResult::failure(read.error()));
        return result;
    }
    while (read.next()) {
        QVariantMap row;
        for (int i = 0; i < read.columnCount(); ++i)
            row.insert(read.columnName(i).toLower(), read.value(i));
        result.append(row);
    }
    return result;
}

// Gives the first column of the first row. It returns an invalid QVariant when there is no row,
// when the read fails, or when the step has already failed.
QVariant StepContext::scalar(const SqlStatement& statement)
{
    if (!next(statement.text))
        return {};
    Rows read = m_database.query(statement);
    if (!read.ok()) {
        fail(statement.text, DbResult::failure(read.error()));
        return {};
    }
    return read.next() ? read.value(0) : QVariant();
}

// When the schema work names the statement that failed, that statement is reported instead of the
// label.
bool StepContext::apply(const QString& operacao, const std::function<schema::ApplyResult()>& work)
{
    if (!next(operacao))
        return false;
    const schema::ApplyResult result = work();
    if (!result.ok)
        fail(result.statement.isEmpty() ? operacao : result.statement, DbResult::failure(result.error));
    return result.ok;
}

// The SELECT text only labels the operation for the hook; gfProximoID does the actual read. After
// a failure it returns 1 without reading.
qint64 StepContext::proximoID(const QString& tabela)
{
    // One operation of the step, as every read is.
    if (!next(QStringLiteral("SELECT MAX(%1ID) FROM %1").arg(nomeTabelaSeguro(tabela))))
        return 1;
    return gfProximoID(m_database, tabela, 1);
}

// The minimum key is capped at 0 before subtracting 1. A minimum of -3 gives -4, and any minimum
// of 0 or above gives -1.
qint64 StepContext::idNegativoAnterior(const QString& tabela)
{
    const QString name = nomeTabelaSeguro(tabela);
    const qint64 menor = gfNuloInteiro(scalar(QStringLiteral("SELECT MIN(%1ID) FROM %1").arg(name)));
    return qMin<qint64>(menor, 0) - 1;
}

// The key is looked up in lowercase because rows() lowercases column names.
QList<qint64> StepContext::unidades()
{
    QList<qint64> result;
    const QList<QVariantMap> found = rows(QStringLiteral(
        "SELECT UnidadeOperacionalID FROM ConfiguracaoUnidadeOperacional ORDER BY UnidadeOperacionalID"));
    for (const QVariantMap& row : found)
        result.append(gfNuloInteiro(row.value(QStringLiteral("unidadeoperacionalid"))));
    return result;
}

} // namespace tarvelune
