#include "platform/printing/report/ReportCsv.h"

#include "platform/printing/report/ReportData.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QSaveFile>

namespace tarvelune {

namespace {

QString quoted(const QString& field)
{
    static const QString special = QStringLiteral(";\"\r\n");
    bool needs = false;
    for (const QChar c : field)
        needs = needs || special.contains(c);
    if (!needs)
        return field;
    QString inner = field;
    inner.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

} // namespace

QString csvValue(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        // The shortest text that reads back as the same number.
        return QString::number(value.toDouble(), 'f', QLocale::FloatingPointShortest).replace(QLatin1Char('.'),
                                                                                             QLatin1Char(','));
    case QMetaType::QDate: return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime moment = value.toDateTime();
        return moment.time() == QTime(0, 0) ? moment.date().toString(QStringLiteral("dd/MM/yyyy"))
                                            : moment.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default: return value.toString();
    }
}

QByteArray reportCsv(const ReportData& data)
{
    QString text;
    const auto line = [&text](const QStringList& fields) {
        QStringList out;
        out.reserve(fields.size());
        for (const QString& field : fields)
            out << quoted(field);
        text += out.join(QLatin1Char(';'));
        text += QLatin1String("\r\n");
    };
    line(data.columns());
    for (int row = 0; row < data.rowCount(); ++row) {
        QStringList fields;
        fields.reserve(data.columns().size());
        for (int column = 0; column < data.columns().size(); ++column)
            fields << csvValue(data.value(row, column));
        line(fields);
    }
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

bool writeReportCsv(const ReportData& data, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(reportCsv(data));
    return file.commit();
}

} // namespace tarvelune
