#pragma once
#include "platform/db/Dialect.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace tarvelune {

// SQL literals of the configured dialect. Values from users and files are
// bound as parameters instead; these serve where no parameter can stand
// (column defaults, the fixed data of upgrade steps) and the statement texts
// shown in messages.

// 'text' with any apostrophe doubled, or Null for Null, empty or blank; on
// PostgreSQL a text holding a backslash is written E'...' with it doubled, so
// no character ends the literal on any engine (the session's dialect when none
// is given).
QString gfTextoSQL(const QVariant& value, Dialect dialect);
QString gfTextoSQL(const QVariant& value);
// As gfTextoSQL, but '.' for Null, empty or blank.
QString gfTextoPontoSQL(const QVariant& value, Dialect dialect);
QString gfTextoPontoSQL(const QVariant& value);
// A number already in SQL form (1234.50, -3, 1e5), trimmed, without quotes;
// Null for Null, empty, blank and for anything that is not such a number.
QString gfValorSQL(const QVariant& value);
// The date literal of the dialect (the session's when none is given).
QString gfDataSQL(const QDateTime& value, Dialect dialect);
QString gfDataSQL(const QDateTime& value);
QString gfDataSQL(const QDate& value);
// "__:__" gives NULL; 14:30 gives '1430'.
QString gfHoraSQL(const QString& maskedTime);
// Two decimals (five with the flag), "." before the decimals, no thousands: 1234.50.
QString gfNumeroSQL(const QVariant& value, int cincoDecimais = 0);

} // namespace tarvelune
