#pragma once
#include "schema/model/TableDef.h"

#include <initializer_list>

// Short forms for declaring tables as tables of values. Only the files of
// schema/tables include this.
namespace tarvelune::schema::decl {

// One column with its optional foreign key.
struct Col {
    ColumnDef def;
    QString refTable;
    QString refName;
    int refStep = 0;

    Col& nn() { def.notNull = true; return *this; }
    Col& fill(const QVariant& value) { def.fill = value; return *this; }
    // Declared foreign key to the primary key of `table`.
    Col& ref(const QString& table, const QString& name = {}, int step = 0)
    {
        refTable = table;
        refName = name;
        refStep = step;
        return *this;
    }
    Col& removed(int step) { def.removedIn = step; return *this; }
    Col& retyped(int step, ColumnKind former, int formerSize = 0)
    {
        def.retypedIn = step;
        def.formerKind = former;
        def.formerSize = formerSize;
        return *this;
    }
};

Col L(const QString& name, int step = 0);                // LONG
Col T(const QString& name, int size, int step = 0);      // TEXT(size)
Col D(const QString& name, int step = 0);                // DOUBLE
Col Y(const QString& name, int step = 0);                // YESNO
Col Dt(const QString& name, int step = 0);               // DATE
Col Dtm(const QString& name, int step = 0);              // DATETIME
Col Tm(const QString& name, int step = 0);               // TIME
Col M(const QString& name, int step = 0);                // MEMO

// The shared columns.
Col unidade(int step = 28);        // UnidadeOperacionalID LONG NOT NULL
Col centroCusto();                 // CentroCustoID LONG NOT NULL, step 41, existing rows 1
Col numeroHD(int step = 22);       // NumeroHD TEXT(50)

// Columns named prefix + 1..count (+ suffix), e.g. Campo01..Campo12.
QList<Col> numbered(const QString& prefix, int count, ColumnKind kind, int size, int step = 0, int digits = 1,
                    const QString& suffix = {});

struct TableOptions {
    QString pkName;          // constraint name when not the column's
    int pkStep = 0;          // step that added the key to an existing table
    int dropped = 0;
    QList<IndexDef> indexes;
};

TableOptions keyNamed(const QString& constraintName);
TableOptions keyAddedLater(const QString& constraintName, int step);
TableOptions indexed(const QList<IndexDef>& indexes);

// A table: name, creating step (1 = base), key column ("" = none), columns.
TableDef table(const QString& name, int created, const QString& key, const QList<Col>& columns,
               const TableOptions& options = {});

// Joins lists of columns (for tables with numbered runs).
QList<Col> cols(std::initializer_list<QList<Col>> parts);

} // namespace tarvelune::schema::decl
