/*
 * Builds, once, the catalogue of every table's full history and of every step's fixed rows, and
 * derives from it the schema at a version and the changes of one step. Source groups are
 * normalised so that no step is 0, then ordered so that foreign-key targets come first; tableAt
 * trims a table to one version, and tablesAt drops keys whose target table does not exist yet.
 * stepChanges classifies each table by its existence at step - 1 and at step, taking the tables as
 * they stand from schemaAt(step). A static initialiser hands the width and declared-column sources
 * to the database layer.
 */
#include "schema/model/Schema.h"

#include "schema/tables/Catalog.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <functional>

namespace tarvelune::schema {

namespace {

// Resolves "0 = with its table / with its column" into real step numbers.
TableDef normalised(TableDef table)
{
    // Each 0 takes the table's createdIn: a column of a table created in step 20 gets addedIn 20.
    if (table.primaryKeyAddedIn == 0)
        table.primaryKeyAddedIn = table.createdIn;
    for (ColumnDef& column : table.columns)
        if (column.addedIn == 0)
            column.addedIn = table.createdIn;
    // Keys are only raised to their column's step: addedIn 0 on a column added in step 31 becomes
    // 31, while a key declared for step 40 stays 40. This relies on the columns having been
    // resolved just above; a key naming no declared column takes the table's step.
    for (ForeignKeyDef& key : table.foreignKeys) {
        const ColumnDef* column = table.column(key.column);
        const int columnStep = column ? column->addedIn : table.createdIn;
        key.addedIn = std::max(key.addedIn, columnStep);
    }
    for (IndexDef& index : table.indexes)
        if (index.addedIn == 0)
            index.addedIn = table.createdIn;
    return table;
}

// Orders tables so that the targets of foreign keys come first (self
// references aside); the catalogue order decides among the rest.
QList<TableDef> inDependencyOrder(const QList<TableDef>& tables)
{
    QHash<QString, int> position;
    for (int i = 0; i < tables.size(); ++i)
        position.insert(tables[i].name.toLower(), i);

    QList<TableDef> ordered;
    QSet<QString> placed;
    QSet<QString> visiting;
    // Depth-first: a table places the targets of its keys, then itself, so with A referring to B
    // and catalogue order A, B the result is B, A. `placed` keeps each table to one entry, and
    // `visiting` marks the current path so that a cycle ends the recursion.
    std::function<void(const TableDef&)> place = [&](const TableDef& table) {
        const QString key = table.name.toLower();
        if (placed.contains(key) || visiting.contains(key))
            return; // a cycle keeps the catalogue order
        visiting.insert(key);
        for (const ForeignKeyDef& fk : table.foreignKeys) {
            const auto target = position.constFind(fk.table.toLower());
            // Targets outside the catalogue and self references are not followed.
            if (target != position.constEnd() && fk.table.compare(table.name, Qt::CaseInsensitive) != 0)
                place(tables[*target]);
        }
        visiting.remove(key);
        placed.insert(key);
        ordered.append(table);
    };
    for (const TableDef& table : tables)
        place(table);
    return ordered;
}

QList<TableDef> buildCatalog()
{
    QList<TableDef> all;
    for (const auto& group : {tables::partyTables(), tables::itemTables(), tables::transactionTables(),
                              tables::receivableTables(), tables::workTables(), tables::complementaryTables(),
                              tables::completionTables()})
        for (const TableDef& table : group)
            all.append(normalised(table));
    return inDependencyOrder(all);
}

QList<FixedRowSet> buildRows()
{
    QList<FixedRowSet> all;
    for (const auto& group : {tables::partyRows(), tables::screenRows(), tables::itemRows(),
                              tables::transactionRows(), tables::layoutRows(), tables::receivableRows()})
        all += group;
    // Earlier steps come first; stable_sort keeps the declared order within a step, so sets of
    // steps 5, 2, 5 become 2, 5, 5 with the two step-5 sets in their original order.
    std::stable_sort(all.begin(), all.end(),
                     [](const FixedRowSet& a, const FixedRowSet& b) { return a.step < b.step; });
    return all;
}

// A table as it stands at `version` (the table must exist then).
TableDef tableAt(const TableDef& full, int version)
{
    TableDef table = full;
    table.columns.clear();
    for (const ColumnDef& column : full.columns) {
        if (!column.existsAt(version))
            continue;
        ColumnDef at = column;
        // A column retyped later shows its former kind and width at this version, and loses
        // retypedIn so that it does not read as retyped there.
        at.kind = column.kindAt(version);
        at.size = column.sizeAt(version);
        if (column.retypedIn > version)
            at.retypedIn = 0;
        table.columns.append(at);
    }
    if (!full.hasPrimaryKeyAt(version))
        table.primaryKey.clear();
    table.foreignKeys.clear();
    // table.column searches the already trimmed columns, so a key or an index survives only while
    // all its columns exist.
    for (const ForeignKeyDef& key : full.foreignKeys)
        if (key.existsAt(version) && table.column(key.column))
            table.foreignKeys.append(key);
    table.indexes.clear();
    for (const IndexDef& index : full.indexes) {
        bool columnsExist = index.existsAt(version);
        for (const QString& column : index.columns)
            columnsExist = columnsExist && table.column(column);
        if (columnsExist)
            table.indexes.append(index);
    }
    return table;
}

// The row set restricted to the columns of `table` (as it stands at some version).
FixedRowSet rowsFor(const FixedRowSet& set, const TableDef& table)
{
    // Columns match ignoring case and take the table's spelling; values are picked by position,
    // and a row shorter than the set's columns yields an invalid QVariant for each missing value.
    FixedRowSet restricted = set;
    restricted.columns.clear();
    restricted.rows.clear();
    QList<int> kept;
    for (int i = 0; i < set.columns.size(); ++i)
        if (table.column(set.columns[i])) {
            kept.append(i);
            restricted.columns.append(table.column(set.columns[i])->name);
        }
    for (const QVariantList& row : set.rows) {
        QVariantList values;
        for (int i : kept)
            values.append(row.value(i));
        restricted.rows.append(values);
    }
    return restricted;
}

// The pointer refers into `tables`; the first case-insensitive match wins.
const TableDef* findIn(const QList<TableDef>& tables, const QString& name)
{
    for (const TableDef& table : tables)
        if (table.name.compare(name, Qt::CaseInsensitive) == 0)
            return &table;
    return nullptr;
}

} // namespace

const TableDef* Schema::table(const QString& name) const { return findIn(tables, name); }

const QList<TableDef>& tableCatalog()
{
    static const QList<TableDef> catalog = buildCatalog();
    return catalog;
}

const QList<FixedRowSet>& fixedRowCatalog()
{
    static const QList<FixedRowSet> rows = buildRows();
    return rows;
}

namespace {

// Existence is collected in a first pass because a key may point to a table that comes later in
// the catalogue.
QList<TableDef> tablesAt(int version)
{
    // The tables that exist at the version, by name in lower case: each
    // foreign key looks its target up here instead of along the catalogue.
    QSet<QString> existing;
    for (const TableDef& table : tableCatalog())
        if (table.existsAt(version))
            existing.insert(table.name.toLower());
    QList<TableDef> tables;
    tables.reserve(existing.size());
    for (const TableDef& table : tableCatalog())
        if (table.existsAt(version)) {
            TableDef at = tableAt(table, version);
            // Keys to tables that do not exist yet wait for them.
            at.foreignKeys.erase(std::remove_if(at.foreignKeys.begin(), at.foreignKeys.end(),
                                                [&](const ForeignKeyDef& key) {
                                                    return !existing.contains(key.table.toLower());
                                                }),
                                 at.foreignKeys.end());
            tables.append(std::move(at));
        }
    return tables;
}

void addRows(Schema& schema)
{
    for (const FixedRowSet& set : fixedRowCatalog()) {
        // Sets of later steps are skipped, and so are sets whose table does not exist at the
        // version.
        if (set.step > schema.version)
            continue;
        const TableDef* table = schema.table(set.table);
        if (table)
            schema.rows.append(rowsFor(set, *table));
    }
}

} // namespace

Schema schemaAt(int version)
{
    Schema schema;
    schema.version = version;
    schema.tables = version == kSchemaVersion ? currentTables() : tablesAt(version);
    addRows(schema);
    return schema;
}

const QList<TableDef>& currentTables()
{
    static const QList<TableDef> tables = tablesAt(kSchemaVersion);
    return tables;
}

const Schema& currentSchema()
{
    static const Schema schema = schemaAt(kSchemaVersion);
    return schema;
}

const QList<TextColumnWidth>& textColumnWidths()
{
    // Text columns of width 0 are left out, so they get no width check.
    static const QList<TextColumnWidth> widths = [] {
        QList<TextColumnWidth> made;
        for (const TableDef& table : currentTables())
            for (const ColumnDef& column : table.columns)
                if (column.existsAt(kSchemaVersion) && column.kindAt(kSchemaVersion) == ColumnKind::Text
                    && column.sizeAt(kSchemaVersion) > 0)
                    made.append({table.name, column.name, column.sizeAt(kSchemaVersion)});
        return made;
    }();
    return widths;
}

QList<DeclaredColumn> declaredColumns()
{
    QList<DeclaredColumn> columns;
    for (const TableDef& table : currentTables())
        for (const ColumnDef& column : table.columns)
            if (column.existsAt(kSchemaVersion))
                columns.append({table.name, column.name});
    return columns;
}

namespace {

// Every write of the program is checked against these widths (Database::exec):
// the catalogue hands them to the database layer as soon as it is linked in.
[[maybe_unused]] const bool widthsRegistered = [] {
    // Runs during static initialisation and passes the functions themselves: textColumnWidths
    // builds its list on its first call, declaredColumns on every call.
    setTextWidthSource(&textColumnWidths);
    setDeclaredColumnsSource(&declaredColumns);
    return true;
}();

} // namespace

StepChanges stepChanges(int step)
{
    StepChanges changes;
    changes.step = step;
    const Schema after = schemaAt(step);
    for (const TableDef& full : tableCatalog()) {
        if (full.complementar)
            continue; // no step creates it (completeSchema does)
        // Each table is created, dropped, changed or absent in this step; a table created in step
        // 20 appears for step 20 only among createdTables, so its columns, keys and indexes are
        // not listed again as added.
        const bool before = full.existsAt(step - 1);
        const bool now = full.existsAt(step);
        if (!before && now) {
            changes.createdTables.append(*after.table(full.name));
            continue;
        }
        if (before && !now) {
            changes.droppedTables.append(full.name);
            continue;
        }
        if (!before)
            continue;
        const TableDef* at = after.table(full.name);
        for (const ColumnDef& column : full.columns) {
            // Added columns require the table to predate the step, while retyped and removed ones
            // require the column to predate it: a column added and retyped in one step is reported
            // once, as added, with its new kind.
            if (column.addedIn == step && column.existsAt(step))
                changes.addedColumns.append({full.name, *at->column(column.name)});
            if (column.retypedIn == step && column.existsAt(step) && column.addedIn < step)
                changes.retypedColumns.append({full.name, *at->column(column.name)});
            if (column.removedIn == step && column.addedIn < step)
                changes.removedColumns.append({full.name, column});
        }
        // Keys and indexes come from the trimmed table, so a key whose target table does not exist
        // at the step is not reported.
        for (const ForeignKeyDef& key : at->foreignKeys)
            if (key.addedIn == step)
                changes.addedForeignKeys.append({full.name, key});
        for (const IndexDef& index : at->indexes)
            if (index.addedIn == step)
                changes.addedIndexes.append({full.name, index});
        if (!full.primaryKey.isEmpty() && full.primaryKeyAddedIn == step)
            changes.addedPrimaryKeys.append(full.name);
    }
    // Only the sets of this very step, already restricted to the columns the step's tables have.
    for (const FixedRowSet& set : after.rows)
        if (set.step == step)
            changes.rows.append(set);
    return changes;
}

} // namespace tarvelune::schema
