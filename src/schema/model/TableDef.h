#pragma once
#include "platform/db/ColumnTypes.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace tarvelune::schema {

// Step numbers. A version-N database is what a version-1 database becomes after
// steps 2..N. Step 1 stands for "present before version 2" (a base table or
// base column that the version-1 database already holds).
constexpr int kBaseStep = 1;
constexpr int kSchemaVersion = 68;

// One column of a table, with its history.
struct ColumnDef {
    QString name;
    ColumnKind kind = ColumnKind::Long;
    int size = 0;              // width of a Text column; 0 for other kinds
    bool notNull = false;
    int addedIn = 0;           // step that added it; 0 in the tables' source = "with its table"
                               // (the catalogue replaces it with the table's step)
    int removedIn = 0;         // step that dropped it; 0 = still there at version 68
    int retypedIn = 0;         // step that changed its type; 0 = never retyped
    ColumnKind formerKind = ColumnKind::Long; // kind and width before retypedIn
    int formerSize = 0;
    // The value the adding step writes into every existing row (a literal; steps
    // that copy from another column do that themselves). A NOT NULL column with a
    // fill value also gets it as its DEFAULT, on new and upgraded databases alike,
    // because SQLite cannot add a NOT NULL column without one.
    QVariant fill;

    bool existsAt(int version) const { return addedIn <= version && (removedIn == 0 || removedIn > version); }
    ColumnKind kindAt(int version) const { return retypedIn && version < retypedIn ? formerKind : kind; }
    int sizeAt(int version) const { return retypedIn && version < retypedIn ? formerSize : size; }
};

// A declared foreign key: column -> the primary key of `table`.
struct ForeignKeyDef {
    QString column;
    QString table;
    QString name;              // constraint name; empty = "FK_<Table>_<Column>"
    int addedIn = 0;           // 0 = with the column (the column's addedIn)

    bool existsAt(int version) const { return addedIn <= version; }
};

struct IndexDef {
    QString name;
    QStringList columns;
    bool unique = false;
    int addedIn = 0;           // 0 = with its table

    bool existsAt(int version) const { return addedIn <= version; }
};

// One table and its history. Columns keep their order of creation.
struct TableDef {
    QString name;
    int createdIn = kBaseStep;
    int droppedIn = 0;         // 0 = still there at version 68
    QString primaryKey;        // the key column; empty = the table has no primary key
    QString primaryKeyName;    // the constraint's name as the steps declare it; empty = the column's name
    int primaryKeyAddedIn = 0; // 0 = with the table (step 20 added one to an existing table)
    QList<ColumnDef> columns;
    QList<ForeignKeyDef> foreignKeys;
    QList<IndexDef> indexes;
    // A table of this program beyond the version history (the electronic
    // notes' data): no step creates it and programs written for the schema
    // version ignore it. A new database has it; an opened or upgraded one gets
    // it at start-up when it lacks it. It exists from kSchemaVersion on.
    bool complementar = false;

    bool existsAt(int version) const { return createdIn <= version && (droppedIn == 0 || droppedIn > version); }
    bool hasPrimaryKeyAt(int version) const { return !primaryKey.isEmpty() && primaryKeyAddedIn <= version; }
    // Rows of a per-workstation work table carry the workstation in NumeroHD.
    bool isPerWorkstation() const { return column(QStringLiteral("NumeroHD")) != nullptr; }
    const ColumnDef* column(const QString& name) const;
    QString constraintNameOfPrimaryKey() const { return primaryKeyName.isEmpty() ? primaryKey : primaryKeyName; }
};

// How the fixed rows of a set reach a database.
enum class RowScope {
    // Inserted as they stand, on a new database and by the step on an upgrade.
    Fixed,
    // Inserted once for every operational unit that has a ConfiguracaoUnidadeOperacional
    // row, with `unitColumn` set to the unit (a new database: unit 7 only).
    // Example: the layout rows (CoordenadaNota) of a new layout field.
    PerUnit,
    // What a new database (one unit, 7) gets; on an upgrade the step computes the
    // rows itself from the data it finds (identifiers counted across units, or from
    // gfIDAnterior). Example: the '- Diversos' payment conditions of steps 47 and 65.
    NewDatabaseOnly,
};

// Rows a step inserts into one table, as a table of values. Values are as they
// stand at version 68 (a row a later step retitled shows its later text).
// Yes/no values are 0/1. Columns absent at an earlier version are left out of
// that version's rows.
struct FixedRowSet {
    QString table;
    int step = kBaseStep;
    RowScope scope = RowScope::Fixed;
    QStringList columns;
    QList<QVariantList> rows;
    QString unitColumn = QStringLiteral("UnidadeOperacionalID"); // PerUnit only
};

} // namespace tarvelune::schema
