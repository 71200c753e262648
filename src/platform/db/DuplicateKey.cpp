#include "platform/db/DuplicateKey.h"

namespace tarvelune {

namespace {

// The old rule: the words "duplicate" or "duplicada" in the description.
bool mentionsDuplicate(const QString& description)
{
    return description.contains(u"duplicate", Qt::CaseInsensitive)
        || description.contains(u"duplicada", Qt::CaseInsensitive);
}

} // namespace

bool isDuplicateKeyError(Dialect dialect, const QString& nativeCode, const QString& description)
{
    switch (dialect) {
    case Dialect::Sqlite:
        // SQLITE_CONSTRAINT_UNIQUE (2067), SQLITE_CONSTRAINT_PRIMARYKEY (1555); the
        // primary code 19 also covers NOT NULL and foreign keys, so the text decides there.
        return nativeCode == u"2067" || nativeCode == u"1555"
            || (nativeCode == u"19" && description.contains(u"UNIQUE constraint failed"));
    case Dialect::PostgreSql:
        return nativeCode == u"23505";
    case Dialect::Odbc:
    case Dialect::SqlServer:
    case Dialect::SqlServerTc:
        // SQLSTATE 23505 (PostgreSQL through psqlODBC); 23000 is any integrity
        // violation, a unique one on SQL Server carries errors 2627 or 2601.
        if (nativeCode.contains(u"23505")) return true;
        if (nativeCode.contains(u"23000"))
            return nativeCode.contains(u"2627") || nativeCode.contains(u"2601")
                || description.contains(u"2627") || description.contains(u"2601")
                || mentionsDuplicate(description) || description.contains(u"UNIQUE", Qt::CaseInsensitive);
        return mentionsDuplicate(description);
    case Dialect::Oracle:
    case Dialect::Unknown:
        break;
    }
    return mentionsDuplicate(description);
}

} // namespace tarvelune
