#include "schema/upgrade/CompletionMark.h"

#include "platform/db/Database.h"
#include "schema/model/Schema.h"

#include <QCryptographicHash>

namespace tarvelune::schema {

namespace {

// Moved whenever the completion adds something in another form (the width
// triggers' text, the checks' names): a database completed the old way is
// then examined again.
constexpr int kCompletionForm = 1;

// The file's schema counter; -1 when it cannot be read.
qint64 schemaCounter(Database& database)
{
    bool ok = false;
    const qint64 counter = database.scalar(QStringLiteral("PRAGMA schema_version")).toLongLong(&ok);
    return ok ? counter : -1;
}

} // namespace

QString modelFingerprint()
{
    static const QString fingerprint = [] {
        QCryptographicHash hash(QCryptographicHash::Sha1);
        const auto text = [&hash](const QString& value) {
            hash.addData(QByteArrayView(reinterpret_cast<const char*>(value.utf16()), value.size() * 2));
            hash.addData(QByteArrayView("\0\0", 2));
        };
        const auto number = [&hash](qint32 value) {
            hash.addData(QByteArrayView(reinterpret_cast<const char*>(&value), sizeof value));
        };
        number(kCompletionForm);
        for (const TableDef& table : currentTables()) {
            text(table.name);
            text(table.primaryKey);
            number(table.complementar ? 1 : 0);
            for (const ColumnDef& column : table.columns)
                if (column.existsAt(kSchemaVersion)) {
                    text(column.name);
                    number(qint32(column.kindAt(kSchemaVersion)));
                    number(column.sizeAt(kSchemaVersion));
                    number(column.notNull ? 1 : 0);
                }
            for (const IndexDef& index : table.indexes) {
                text(index.name);
                for (const QString& column : index.columns)
                    text(column);
                number(index.unique ? 1 : 0);
            }
            number(-1); // the table's end
        }
        return QString::fromLatin1(hash.result().toHex());
    }();
    return fingerprint;
}

bool completionMarked(Database& database)
{
    if (database.engine() != Dialect::Sqlite)
        return false;
    // A database without the table (an earlier program's) fails the reading
    // and is examined; the completion then creates the table.
    Rows rows = database.query(QStringLiteral("SELECT m.VersaoEsquema, m.Modelo, s.schema_version "
                                              "FROM EsquemaConferido m, pragma_schema_version s"));
    if (!rows.ok() || !rows.next())
        return false;
    return rows.value(0).toLongLong() == rows.value(2).toLongLong() && rows.value(1).toString() == modelFingerprint();
}

bool markCompletion(Database& database)
{
    if (database.engine() != Dialect::Sqlite)
        return true;
    const qint64 counter = schemaCounter(database);
    if (counter < 0)
        return false;
    return database.exec(QStringLiteral("DELETE FROM EsquemaConferido")).ok
        && database
               .exec(SqlStatement(QStringLiteral("INSERT INTO EsquemaConferido (EsquemaConferidoID, VersaoEsquema, "
                                                 "Modelo) VALUES (1, ?, ?)"),
                                  {counter, modelFingerprint()}))
               .ok;
}

} // namespace tarvelune::schema
