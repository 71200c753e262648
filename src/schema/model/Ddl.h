#pragma once
#include "platform/db/Dialect.h"
#include "platform/db/SqlStatement.h"
#include "schema/model/Schema.h"

#include <QStringList>

namespace tarvelune::schema {

// DDL texts for one engine (Database::engine(): Sqlite, PostgreSql, SqlServer).
// Names are written unquoted, as every statement of the program writes them
// (PostgreSQL folds them to lower case on both sides).
//
// Constraint names: SQLite keeps the names the steps declare. PostgreSQL and
// SQL Server keep primary-key names schema-wide (the steps reuse some, such as
// GrupoContaID on two tables), so there the primary key is named PK_<Table>;
// SQL Server's foreign keys are FK_<Table>_<Column> for the same reason.

// The type of a column on the engine, with NOT NULL and DEFAULT when declared,
// and the width check of a text column (widthCheck).
QString columnDefinition(const QString& table, const ColumnDef& column, Dialect engine, int version = kSchemaVersion);

// Text widths are enforced by the engines from this version on: SQLite and
// PostgreSQL keep texts unbounded (SQLite's TEXT, PostgreSQL's citext, which
// keeps comparisons free of case), so each text column carries a named check
// of its length, CHECK (length(column) <= width). Databases of an earlier
// version get the same checks when they are completed (SchemaCompletion).
constexpr int kWidthChecksFrom = 68;
// " CONSTRAINT CK_<Table>_<Column> CHECK (length(<Column>) <= n)", or empty
// (not a text column, another engine, a version before kWidthChecksFrom).
QString widthCheck(const QString& table, const ColumnDef& column, Dialect engine, int version = kSchemaVersion);
// The check itself, without the leading blank, for any version (the completion).
QString widthCheckClause(const QString& table, const QString& column, int width);

// CREATE TABLE with its columns and primary key. On SQLite the foreign keys go
// inside the statement (the engine cannot add them later); other engines get
// them from foreignKeyStatements() once every table exists.
QString createTableStatement(const TableDef& table, Dialect engine, int version = kSchemaVersion);
QStringList createIndexStatements(const TableDef& table, Dialect engine, int version = kSchemaVersion);
// ALTER TABLE ... ADD CONSTRAINT ... FOREIGN KEY; empty on SQLite.
QStringList foreignKeyStatements(const TableDef& table, Dialect engine, int version = kSchemaVersion);
QString foreignKeyConstraintName(const QString& table, const ForeignKeyDef& key, Dialect engine);
QString primaryKeyConstraintName(const TableDef& table, Dialect engine);

// Everything a schema needs, in a safe order: tables, indexes, foreign keys.
QStringList schemaStatements(const Schema& schema, Dialect engine);

// A literal of a fixed value for DDL defaults (where no parameter can stand).
QString ddlLiteral(const QVariant& value);

// INSERT INTO table (columns) VALUES (?, ...) with the values bound.
SqlStatement insertStatement(const QString& table, const QStringList& columns, const QVariantList& values);

} // namespace tarvelune::schema
