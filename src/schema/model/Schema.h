#pragma once
#include "platform/db/DeclaredColumns.h"
#include "platform/db/TextWidths.h"
#include "schema/model/TableDef.h"

#include <QList>
#include <QString>

namespace tarvelune::schema {

// The database as it stands at one version: only the tables, columns, keys,
// indexes and fixed rows that exist at that version, columns in their types of
// that version. Built from the one catalogue of table definitions.
struct Schema {
    int version = kSchemaVersion;
    QList<TableDef> tables;      // every column/FK/index has its real step (never 0)
    QList<FixedRowSet> rows;     // in insertion order; only columns that exist at `version`

    const TableDef* table(const QString& name) const; // by name, ignoring case; null if absent
};

// The full history of every table (all columns ever, with their steps), with
// "0 = with its table" already resolved. Tables are in an order in which each
// one's foreign keys point to tables that come earlier or to itself where possible.
const QList<TableDef>& tableCatalog();

// Every fixed row set of every step, in step order (rows of one step in the
// order they are declared).
const QList<FixedRowSet>& fixedRowCatalog();

// The schema at `version` (2..68; 1 = the base tables only). schemaAt(68) is
// what a new database gets. It is exact from version 40 on; for older versions
// the tables that early steps dropped (the old sales, purchase and layout
// tables) and the columns steps 2 to 31 moved away are not all modelled.
Schema schemaAt(int version);
const Schema& currentSchema(); // schemaAt(kSchemaVersion), built once
// Its tables alone, built once and kept: what a start, a write's checks and
// the completion of an opened database need (the fixed rows are built only
// for a new database or an upgrade).
const QList<TableDef>& currentTables();

// The width of every text column of the current schema (built once).
const QList<TextColumnWidth>& textColumnWidths();
// Every column of the current schema, table by table (what statements may name).
QList<DeclaredColumn> declaredColumns();

// What step `step` adds, drops and retypes, relative to version step - 1.
struct StepChanges {
    int step = 0;
    QList<TableDef> createdTables;                 // as they stand at `step`
    struct Column { QString table; ColumnDef column; };
    QList<Column> addedColumns;                    // to tables that existed before the step
    QList<Column> retypedColumns;                  // column holds the new kind/size
    QList<Column> removedColumns;
    QStringList droppedTables;
    struct Key { QString table; ForeignKeyDef foreignKey; };
    QList<Key> addedForeignKeys;                   // on tables that existed before the step
    struct Index { QString table; IndexDef index; };
    QList<Index> addedIndexes;                     // on tables that existed before the step
    QStringList addedPrimaryKeys;                  // tables given a primary key by the step
    QList<FixedRowSet> rows;                       // every scope; see RowScope
};
StepChanges stepChanges(int step);

} // namespace tarvelune::schema
