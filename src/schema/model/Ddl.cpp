/*
 * Builds schema DDL and insert statements from the table definitions, with the differences of each
 * dialect. SQLite keeps the constraint names as declared and writes foreign keys inside CREATE
 * TABLE; the other engines get them as ALTER TABLE statements. schemaStatements emits every table,
 * then every index, then the foreign keys, so each referenced table already exists when a key is
 * added. Width checks exist only from kWidthChecksFrom on, and only on SQLite and PostgreSQL.
 */
#include "schema/model/Ddl.h"

#include "platform/db/ColumnTypes.h"
#include "platform/db/TextWidths.h"

namespace tarvelune::schema {

namespace {

bool keepsDeclaredNames(Dialect engine) { return engine == Dialect::Sqlite; }
bool isSqlServer(Dialect engine) { return engine == Dialect::SqlServer || engine == Dialect::SqlServerTc; }

// Looks the table up in the whole catalog without regard to case; an unknown table gives an empty
// key column.
QString referencedKey(const QString& table)
{
    for (const TableDef& def : tableCatalog())
        if (def.name.compare(table, Qt::CaseInsensitive) == 0)
            return def.primaryKey;
    return {};
}

QString foreignKeyClause(const QString& table, const ForeignKeyDef& key, Dialect engine)
{
    return QStringLiteral("CONSTRAINT %1 FOREIGN KEY (%2) REFERENCES %3 (%4)")
        .arg(foreignKeyConstraintName(table, key, engine), key.column, key.table, referencedKey(key.table));
}

} // namespace

// Text doubles its quotes, e.g. O'Brien gives 'O''Brien'; booleans become 1 or 0; doubles use 17
// significant digits, so 0.1 is written as 0.10000000000000001.
QString ddlLiteral(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QStringLiteral("NULL");
    switch (value.typeId()) {
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return QString::number(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float: return QString::number(value.toDouble(), 'g', 17);
    default: {
        QString text = value.toString();
        text.replace(QLatin1Char('\''), QStringLiteral("''"));
        return QLatin1Char('\'') + text + QLatin1Char('\'');
    }
    }
}

QString widthCheckClause(const QString& table, const QString& column, int width)
{
    // E.g. width 100 on column Nome gives CHECK (length(Nome) <= 100), named by widthCheckName.
    return QStringLiteral("CONSTRAINT %1 CHECK (length(%2) <= %3)").arg(widthCheckName(table, column), column).arg(width);
}

QString widthCheck(const QString& table, const ColumnDef& column, Dialect engine, int version)
{
    if (version < kWidthChecksFrom || column.kindAt(version) != ColumnKind::Text || column.sizeAt(version) <= 0)
        return {};
    if (engine != Dialect::Sqlite && engine != Dialect::PostgreSql)
        return {}; // SQL Server declares the width in the type
    // The leading space lets the clause be appended directly to a column definition.
    return QLatin1Char(' ') + widthCheckClause(table, column.name, column.sizeAt(version));
}

QString columnDefinition(const QString& table, const ColumnDef& column, Dialect engine, int version)
{
    QString text = column.name + QLatin1Char(' ') + columnType(engine, column.kindAt(version), column.sizeAt(version));
    // Only NOT NULL columns get a DEFAULT, taken from the fill value; nullable columns get
    // neither.
    if (column.notNull) {
        if (column.fill.isValid())
            text += QStringLiteral(" DEFAULT ") + ddlLiteral(column.fill);
        text += QStringLiteral(" NOT NULL");
    }
    return text + widthCheck(table, column, engine, version);
}

QString primaryKeyConstraintName(const TableDef& table, Dialect engine)
{
    // SQLite keeps the table's declared name; other engines use PK_ followed by the table name.
    return keepsDeclaredNames(engine) ? table.constraintNameOfPrimaryKey() : QStringLiteral("PK_") + table.name;
}

QString foreignKeyConstraintName(const QString& table, const ForeignKeyDef& key, Dialect engine)
{
    // SQL Server, or a key with no name, gets FK_<table>_<column>, e.g. FK_Pessoa_SituacaoID.
    if (key.name.isEmpty() || isSqlServer(engine))
        return QStringLiteral("FK_%1_%2").arg(table, key.column);
    return key.name;
}

QString createTableStatement(const TableDef& table, Dialect engine, int version)
{
    QStringList parts;
    // Only columns, key and foreign keys that exist at the version are written, so one definition
    // yields each version's table.
    for (const ColumnDef& column : table.columns)
        if (column.existsAt(version))
            parts.append(columnDefinition(table.name, column, engine, version));
    if (table.hasPrimaryKeyAt(version))
        parts.append(QStringLiteral("CONSTRAINT %1 PRIMARY KEY (%2)")
                         .arg(primaryKeyConstraintName(table, engine), table.primaryKey));
    if (engine == Dialect::Sqlite)
        for (const ForeignKeyDef& key : table.foreignKeys)
            if (key.existsAt(version))
                parts.append(foreignKeyClause(table.name, key, engine));
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(table.name, parts.join(QStringLiteral(", ")));
}

QStringList createIndexStatements(const TableDef& table, Dialect engine, int version)
{
    // The engine is ignored: every dialect gets the same index text, e.g. CREATE UNIQUE INDEX name
    // ON table (a, b).
    Q_UNUSED(engine)
    QStringList statements;
    for (const IndexDef& index : table.indexes)
        if (index.existsAt(version))
            statements.append(QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                                  .arg(index.unique ? QStringLiteral("UNIQUE ") : QString(), index.name, table.name,
                                       index.columns.join(QStringLiteral(", "))));
    return statements;
}

QStringList foreignKeyStatements(const TableDef& table, Dialect engine, int version)
{
    QStringList statements;
    // SQLite's keys are already inside CREATE TABLE, so none are added here.
    if (engine == Dialect::Sqlite)
        return statements;
    for (const ForeignKeyDef& key : table.foreignKeys)
        if (key.existsAt(version))
            statements.append(QStringLiteral("ALTER TABLE %1 ADD %2").arg(table.name, foreignKeyClause(table.name, key, engine)));
    return statements;
}

QStringList schemaStatements(const Schema& schema, Dialect engine)
{
    QStringList statements;
    for (const TableDef& table : schema.tables)
        statements.append(createTableStatement(table, engine, schema.version));
    for (const TableDef& table : schema.tables)
        statements += createIndexStatements(table, engine, schema.version);
    for (const TableDef& table : schema.tables)
        statements += foreignKeyStatements(table, engine, schema.version);
    return statements;
}

SqlStatement insertStatement(const QString& table, const QStringList& columns, const QVariantList& values)
{
    // One ? per column, with the values bound in the same order, so both lists must have the same
    // length.
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i)
        marks.append(QStringLiteral("?"));
    return SqlStatement(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                        values);
}

} // namespace tarvelune::schema
