#include "common/sql/Literals.h"

#include "common/money/Dinheiro.h"
#include "common/session/Session.h"

#include <QRegularExpression>

namespace tarvelune {

namespace {

QString trimmedText(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return {};
    return value.toString().trimmed();
}

// A text literal that no character can end early on the engine: apostrophes
// doubled everywhere; on PostgreSQL a text with a backslash becomes an escape
// string (E'...') with the backslash doubled too, which means the same whatever
// standard_conforming_strings says. NUL, which no engine stores, is dropped.
QString quoted(const QString& text, Dialect dialect)
{
    QString escaped = text;
    escaped.remove(QChar(u'\0'));
    escaped.replace(u'\'', QStringLiteral("''"));
    if (dialect == Dialect::PostgreSql && escaped.contains(u'\\')) {
        escaped.replace(u'\\', QStringLiteral("\\\\"));
        return QStringLiteral("E'") + escaped + u'\'';
    }
    return u'\'' + escaped + u'\'';
}

// A number in SQL form: sign, digits, "." before decimals, an exponent.
bool numeroSQL(const QString& text)
{
    static const QRegularExpression forma(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d+)?$"));
    return forma.match(text).hasMatch();
}

} // namespace

QString gfTextoSQL(const QVariant& value, Dialect dialect)
{
    const QString text = trimmedText(value);
    return text.isEmpty() ? QStringLiteral("Null") : quoted(text, dialect);
}

QString gfTextoSQL(const QVariant& value)
{
    return gfTextoSQL(value, sessao().dialect);
}

QString gfTextoPontoSQL(const QVariant& value, Dialect dialect)
{
    const QString text = trimmedText(value);
    return text.isEmpty() ? QStringLiteral("'.'") : quoted(text, dialect);
}

QString gfTextoPontoSQL(const QVariant& value)
{
    return gfTextoPontoSQL(value, sessao().dialect);
}

QString gfValorSQL(const QVariant& value)
{
    const QString text = trimmedText(value);
    if (text.isEmpty())
        return QStringLiteral("Null");
    // Copied into the statement unquoted: only a number may pass.
    if (!numeroSQL(text)) {
        qWarning("Tarvelune: gfValorSQL refused a value that is not a number");
        return QStringLiteral("Null");
    }
    return text;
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
    return quoted(digits, sessao().dialect);
}

QString gfNumeroSQL(const QVariant& value, int cincoDecimais)
{
    const int decimals = cincoDecimais != 0 ? 5 : 2;
    // A text is one typed in the Brazilian notation; a number is taken as it is.
    std::optional<Quantidade> number;
    if (value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray)
        number = Quantidade::ler(value.toString(), decimals);
    else if (value.isValid() && !value.isNull())
        number = Quantidade::deVariant(value, decimals);
    if (!number)
        return QStringLiteral("0");
    QString text = number->formatar();
    text.remove(u'.');
    text.replace(u',', u'.');
    return text;
}

} // namespace tarvelune
