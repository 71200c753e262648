/*
 * Converts between the TIPO_ACESSO names and Dialect values, and sorts dialects into those that
 * can be opened and those reached through ODBC.
 */
#include "platform/db/Dialect.h"

namespace tarvelune {

Dialect dialectFromName(const QString& name)
{
    // The match is case-sensitive ("sqlite" gives Unknown), and "ACCESS" does not survive a round
    // trip: dialectName(dialectFromName("ACCESS")) is "SQLITE".
    if (name == u"SQLITE" || name == u"ACCESS") return Dialect::Sqlite;
    if (name == u"POSTGRESQL") return Dialect::PostgreSql;
    if (name == u"ODBC") return Dialect::Odbc;
    if (name == u"SQL-SERVER") return Dialect::SqlServer;
    if (name == u"SQL-SERVER-TC") return Dialect::SqlServerTc;
    if (name == u"ORACLE") return Dialect::Oracle;
    return Dialect::Unknown;
}

QString dialectName(Dialect dialect)
{
    switch (dialect) {
    case Dialect::Sqlite: return QStringLiteral("SQLITE");
    case Dialect::PostgreSql: return QStringLiteral("POSTGRESQL");
    case Dialect::Odbc: return QStringLiteral("ODBC");
    case Dialect::SqlServer: return QStringLiteral("SQL-SERVER");
    case Dialect::SqlServerTc: return QStringLiteral("SQL-SERVER-TC");
    case Dialect::Oracle: return QStringLiteral("ORACLE");
    case Dialect::Unknown: break;
    }
    // Unknown has no name and gives an empty string.
    return {};
}

bool dialectIsSupported(Dialect dialect)
{
    // Oracle can be read from a name but is not openable.
    return dialect != Dialect::Oracle && dialect != Dialect::Unknown;
}

bool dialectUsesOdbc(Dialect dialect)
{
    return dialect == Dialect::Odbc || dialect == Dialect::SqlServer || dialect == Dialect::SqlServerTc;
}

} // namespace tarvelune
