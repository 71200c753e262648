/*
 * Finds a column of a table's definition by name, ignoring case, and returns null when none
 * matches.
 */
#include "schema/model/TableDef.h"

namespace tarvelune::schema {

const ColumnDef* TableDef::column(const QString& name) const
{
    for (const ColumnDef& def : columns)
        if (def.name.compare(name, Qt::CaseInsensitive) == 0)
            return &def;
    return nullptr;
}

} // namespace tarvelune::schema
