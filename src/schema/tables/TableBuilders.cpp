/*
 * Turns the compact column and table declarations into schema model records. Each type helper (L,
 * T, D and the rest) calls make with its ColumnKind, and the Col setters in the header adjust the
 * result. cols joins runs of columns, and the option helpers fill a TableOptions. table copies all
 * of this into a TableDef and derives foreign keys from the columns that were given a reference
 * table.
 */
#include "schema/tables/TableBuilders.h"

namespace tarvelune::schema::decl {

namespace {
// Size is stored as given, but the callers pass 0 for every kind except text. The reference fields
// stay empty, so the column yields no foreign key until ref is called on it.
Col make(const QString& name, ColumnKind kind, int size, int step)
{
    Col col;
    col.def.name = name;
    col.def.kind = kind;
    col.def.size = size;
    col.def.addedIn = step;
    return col;
}
} // namespace

Col L(const QString& name, int step) { return make(name, ColumnKind::Long, 0, step); }
Col T(const QString& name, int size, int step) { return make(name, ColumnKind::Text, size, step); }
Col D(const QString& name, int step) { return make(name, ColumnKind::Double, 0, step); }
Col Y(const QString& name, int step) { return make(name, ColumnKind::YesNo, 0, step); }
Col Dt(const QString& name, int step) { return make(name, ColumnKind::Date, 0, step); }
Col Dtm(const QString& name, int step) { return make(name, ColumnKind::DateTime, 0, step); }
Col Tm(const QString& name, int step) { return make(name, ColumnKind::Time, 0, step); }
Col M(const QString& name, int step) { return make(name, ColumnKind::Memo, 0, step); }

Col unidade(int step) { return L(QStringLiteral("UnidadeOperacionalID"), step).nn(); }
Col centroCusto() { return L(QStringLiteral("CentroCustoID"), 41).nn().fill(1); }
Col numeroHD(int step) { return T(QStringLiteral("NumeroHD"), 50, step); }

// digits is the zero-padded width of the counter. For example, numbered("Campo", 12,
// ColumnKind::Text, 30, 0, 2) gives Campo01 to Campo12, each TEXT(30), while digits 1 gives Campo1
// to Campo12. Size is dropped for non-text kinds, and a count below 1 yields an empty list.
QList<Col> numbered(const QString& prefix, int count, ColumnKind kind, int size, int step, int digits,
                    const QString& suffix)
{
    QList<Col> result;
    for (int i = 1; i <= count; ++i)
        result.append(make(prefix + QStringLiteral("%1").arg(i, digits, 10, QLatin1Char('0')) + suffix, kind,
                           kind == ColumnKind::Text ? size : 0, step));
    return result;
}

TableOptions keyNamed(const QString& constraintName)
{
    TableOptions options;
    options.pkName = constraintName;
    return options;
}

TableOptions keyAddedLater(const QString& constraintName, int step)
{
    TableOptions options = keyNamed(constraintName);
    options.pkStep = step;
    return options;
}

TableOptions indexed(const QList<IndexDef>& indexes)
{
    TableOptions options;
    options.indexes = indexes;
    return options;
}

QList<Col> cols(std::initializer_list<QList<Col>> parts)
{
    QList<Col> result;
    for (const auto& part : parts)
        result += part;
    return result;
}

TableDef table(const QString& name, int created, const QString& key, const QList<Col>& columns,
               const TableOptions& options)
{
    TableDef def;
    def.name = name;
    def.createdIn = created;
    def.droppedIn = options.dropped;
    def.primaryKey = key;
    def.primaryKeyName = options.pkName;
    def.primaryKeyAddedIn = options.pkStep;
    def.indexes = options.indexes;
    for (const Col& col : columns) {
        def.columns.append(col.def);
        // Foreign keys follow column order and take the column's own name, so each referencing
        // column gives exactly one key, with its refName and refStep passed on as they are.
        if (!col.refTable.isEmpty())
            def.foreignKeys.append(ForeignKeyDef{col.def.name, col.refTable, col.refName, col.refStep});
    }
    return def;
}

} // namespace tarvelune::schema::decl
