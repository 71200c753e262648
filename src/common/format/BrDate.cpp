/*
 * Reads and writes the dd/mm/yyyy and hh:mm texts of masked fields. Each parser returns no value
 * rather than a wrong date or time. The regular expressions check only the shape of the text;
 * calendar and clock limits are checked after the match.
 */
#include "common/format/BrDate.h"

#include "common/sql/NullValues.h"

#include <QRegularExpression>

namespace tarvelune {

bool dataVazia(const QString& text)
{
    const QString trimmed = text.trimmed();
    // Trimming first means a mask surrounded by blanks also counts as empty.
    return trimmed.isEmpty() || trimmed == QStringView(kMascaraDataVazia);
}

bool horaVazia(const QString& text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() || trimmed == QStringView(kMascaraHoraVazia);
}

std::optional<QDate> parseDataBr(const QString& text)
{
    // Day and month take one or two digits, so "1/2/2024" also reads; the year must have exactly
    // four.
    static const QRegularExpression pattern(QStringLiteral("^([0-9]{1,2})/([0-9]{1,2})/([0-9]{4})$"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    // QDate takes year, month and day in that order, hence the captures in reverse. An impossible
    // day such as 31/04 makes the date invalid.
    const QDate date(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt());
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QString formatDataBr(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

std::optional<QTime> parseHoraBr(const QString& text)
{
    // The hour may have one digit ("8:30") but the minutes need two; the range is checked below,
    // so "24:00" gives no value.
    static const QRegularExpression pattern(QStringLiteral("^([0-9]{1,2}):([0-9]{2})$"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const int hours = match.captured(1).toInt();
    const int minutes = match.captured(2).toInt();
    if (hours > 23 || minutes > 59)
        return std::nullopt;
    return QTime(hours, minutes);
}

QString gfFormatarData(const QVariant& data, bool brancoQuandoNulo)
{
    const QDate date = gfNuloData(data);
    if (date.isValid())
        return formatDataBr(date);
    // Any value for which gfNuloData gives an invalid date lands here, not only Null.
    return brancoQuandoNulo ? QString() : QString::fromUtf16(kMascaraDataVazia);
}

QString gfNomeMes(int mes)
{
    static const char* const names[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                        "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    if (mes < 1 || mes > 12)
        return {};
    return QString::fromUtf8(names[mes - 1]);
}

} // namespace tarvelune
