#pragma once
#include "platform/db/Database.h"

#include <QMap>
#include <QSet>
#include <QString>

namespace tarvelune::test {

// The tables of a live database and their columns, names in lower case.
using LiveSchema = QMap<QString, QSet<QString>>;

inline LiveSchema readLiveSchema(Database& database)
{
    LiveSchema schema;
    if (database.engine() == Dialect::Sqlite) {
        Rows tables = database.query("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'");
        QStringList names;
        while (tables.next())
            names.append(tables.value(0).toString());
        for (const QString& name : names) {
            Rows columns = database.query(QStringLiteral("PRAGMA table_info(%1)").arg(name));
            QSet<QString>& set = schema[name.toLower()];
            while (columns.next())
                set.insert(columns.value("name").toString().toLower());
        }
    } else {
        Rows rows = database.query("SELECT c.table_name, c.column_name FROM information_schema.columns c"
                                   " JOIN information_schema.tables t ON t.table_name = c.table_name"
                                   " AND t.table_schema = c.table_schema"
                                   " WHERE c.table_schema = current_schema() AND t.table_type = 'BASE TABLE'");
        while (rows.next())
            schema[rows.value(0).toString().toLower()].insert(rows.value(1).toString().toLower());
    }
    return schema;
}

} // namespace tarvelune::test
