#include "platform/db/ColumnTypes.h"

namespace tarvelune {

// Every engine other than SQLite and PostgreSQL takes the SQL Server branch, including Odbc,
// Unknown and any other dialect value.
QString columnType(Dialect engine, ColumnKind kind, int textSize)
{
    switch (engine) {
    case Dialect::Sqlite:
        switch (kind) {
        case ColumnKind::Text:
        // NOCASE makes text comparisons ignore case on SQLite. Date and time kinds keep their
        // names, which SQLite accepts as declared types.
        case ColumnKind::Memo: return QStringLiteral("TEXT COLLATE NOCASE");
        case ColumnKind::Long:
        case ColumnKind::YesNo: return QStringLiteral("INTEGER");
        case ColumnKind::Double: return QStringLiteral("REAL");
        case ColumnKind::Date: return QStringLiteral("DATE");
        case ColumnKind::DateTime: return QStringLiteral("DATETIME");
        case ColumnKind::Time: return QStringLiteral("TIME");
        }
        break;
    case Dialect::PostgreSql:
        switch (kind) {
        case ColumnKind::Text:
        case ColumnKind::Memo: return QStringLiteral("citext");
        case ColumnKind::Long: return QStringLiteral("integer");
        case ColumnKind::YesNo: return QStringLiteral("smallint");
        case ColumnKind::Double: return QStringLiteral("double precision");
        case ColumnKind::Date: return QStringLiteral("date");
        case ColumnKind::DateTime: return QStringLiteral("timestamp");
        case ColumnKind::Time: return QStringLiteral("time");
        }
        break;
    default:
        // SQL Server: its default collation already ignores case.
        switch (kind) {
        // textSize is used only here. With the default of 50 this gives NVARCHAR(50); SQLite and
        // PostgreSQL ignore the size.
        case ColumnKind::Text: return QStringLiteral("NVARCHAR(%1)").arg(textSize);
        case ColumnKind::Memo: return QStringLiteral("NVARCHAR(MAX)");
        case ColumnKind::Long: return QStringLiteral("INT");
        case ColumnKind::YesNo: return QStringLiteral("SMALLINT");
        case ColumnKind::Double: return QStringLiteral("FLOAT");
        case ColumnKind::Date: return QStringLiteral("DATE");
        case ColumnKind::DateTime: return QStringLiteral("DATETIME");
        case ColumnKind::Time: return QStringLiteral("TIME");
        }
        break;
    }
    // This is reached only when kind is outside the enum's listed values; the result is then an
    // empty type name.
    return {};
}

} // namespace tarvelune
