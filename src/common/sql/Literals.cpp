#include "common/sql/Literals.h"

#include "common/format/BrNumber.h"
#include "common/session/Session.h"

namespace tarvelune {

namespace {

QString trimmedText(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return {};
    return value.toString().trimmed();
}

QString quoted(const QString& text)
{
    QString escaped = text;
    escaped.replace(u'\'', QStringLiteral("''"));
    return u'\'' + escaped + u'\'';
}

} // namespace

QString gfTextoSQL(const QVariant& value)
{
    const QString text = trimmedText(value);
    return text.isEmpty() ? QStringLiteral("Null") : quoted(text);
}

QString gfTextoPontoSQL(const QVariant& value)
{
    const QString text = trimmedText(value);
    return text.isEmpty() ? QStringLiteral("'.'") : quoted(text);
}

QString gfValorSQL(const QVariant& value)
{
    QString text = trimmedText(value);
    if (text.isEmpty())
        return QStringLiteral("Null");
    return text.remove(u'\'');
}

QString gfDataSQL(const QDateTime& value, Dialect dialect)
{
    switch (dialect) {
    case Dialect::Sqlite:
        // The embedded engine keeps dates as ISO text, the form bound dates take.
        return u'\'' + value.date().toString(QStringLiteral("yyyy-MM-dd")) + u'\'';
    case Dialect::PostgreSql:
        return u'\'' + value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + u'\'';
    case Dialect::SqlServer:
    case Dialect::SqlServerTc:
    case Dialect::Odbc:
        return u'\'' + value.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")) + u'\'';
    case Dialect::Oracle:
        return QStringLiteral(" TO_DATE('") + value.toString(QStringLiteral("MM/dd/yyyy HH:mm:ss"))
            + QStringLiteral("', 'mm/dd/yyyy hh24:mi:ss')");
    case Dialect::Unknown:
        break;
    }
    return {};
}

QString gfDataSQL(const QDateTime& value)
{
    return gfDataSQL(value, sessao().dialect);
}

QString gfDataSQL(const QDate& value)
{
    return gfDataSQL(QDateTime(value, QTime(0, 0)), sessao().dialect);
}

QString gfHoraSQL(const QString& maskedTime)
{
    if (maskedTime == u"__:__" || maskedTime.trimmed().isEmpty())
        return QStringLiteral("NULL");
    QString digits = maskedTime;
    digits.remove(u':');
    return quoted(digits);
}

QString gfNumeroSQL(const QVariant& value, int cincoDecimais)
{
    const int decimals = cincoDecimais != 0 ? 5 : 2;
    const std::optional<double> number = numberFromVariant(value);
    if (!number)
        return QStringLiteral("0");
    QString text = formatBr(*number, decimals);
    text.remove(u'.');
    text.replace(u',', u'.');
    return text;
}

} // namespace tarvelune
