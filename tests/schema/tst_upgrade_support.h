#pragma once
// Shared by the upgrade tests: databases at a given version and what a live
// database holds, to compare an upgraded database with a new one.
#include "platform/db/Database.h"

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace tarvelune::test {

class TestDatabase;

// Turns the empty test database into a company database as it stood at `version`.
bool createDatabaseAt(TestDatabase& database, int version, QString& error);

// Tables -> columns -> "type[ not null]", and the index names, all in lower case.
struct LiveCatalog {
    QMap<QString, QMap<QString, QString>> columns;
    QSet<QString> indexes;
    QMap<QString, int> widths; // "table.column" -> the text width the engine enforces
};
LiveCatalog readCatalog(Database& database);
// Readable differences ("missing table x", "column t.c: integer vs real"); empty when equal.
QStringList catalogDifferences(const LiveCatalog& expected, const LiveCatalog& actual);

bool tableExists(Database& database, const QString& table);
bool columnExists(Database& database, const QString& table, const QString& column);
qint64 count(Database& database, const QString& text, const QVariantList& values = {});

// Inserts the columns of `values` that exist at `version` (nothing when the
// table does not exist then).
bool insertAt(Database& database, int version, const QString& table, const QVariantMap& values, QString& error);

} // namespace tarvelune::test
