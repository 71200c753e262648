/*
 * Builds a lower-case set of declared tables and "table.column" pairs from the registered source
 * on first need, and answers lookups against it. The set is made once under a mutex and then kept;
 * until a source is registered, every table and column counts as declared.
 */
#include "platform/db/DeclaredColumns.h"

#include <QMutex>
#include <QSet>

#include <optional>

namespace tarvelune {

namespace {

struct Declared {
    QSet<QString> tables;  // lower case
    QSet<QString> columns; // "table.column" in lower case
};

std::function<QList<DeclaredColumn>()>& source()
{
    static std::function<QList<DeclaredColumn>()> registered;
    return registered;
}

const Declared* declared()
{
    static QMutex mutex;
    static std::optional<Declared> built;
    QMutexLocker lock(&mutex);
    // With no source, nothing is built and declared() returns null; once built, the set is not
    // rebuilt, even if another source is registered later.
    if (!built && source()) {
        Declared made;
        for (const DeclaredColumn& column : source()()) {
            made.tables.insert(column.first.toLower());
            // Both parts are folded to lower case, so ("Orders", "Id") is stored as "orders.id"
            // and matches any spelling of the pair.
            made.columns.insert(column.first.toLower() + QLatin1Char('.') + column.second.toLower());
        }
        built = std::move(made);
    }
    return built ? &*built : nullptr;
}

} // namespace

void setDeclaredColumnsSource(std::function<QList<DeclaredColumn>()> newSource)
{
    source() = std::move(newSource);
}

bool declaredColumnsKnown()
{
    return declared() != nullptr;
}

bool tableDeclared(const QString& table)
{
    const Declared* d = declared();
    // A null set lets every name pass: tableDeclared("anything") is true until a source exists.
    return !d || d->tables.contains(table.toLower());
}

bool columnDeclared(const QString& table, const QString& column)
{
    const Declared* d = declared();
    return !d || d->columns.contains(table.toLower() + QLatin1Char('.') + column.toLower());
}

} // namespace tarvelune
