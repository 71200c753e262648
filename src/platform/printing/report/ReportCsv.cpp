#include "platform/printing/report/ReportCsv.h"

#include "platform/printing/report/ReportData.h"
#include "platform/printing/report/ReportSource.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QSaveFile>

#include <functional>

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

namespace {

QByteArray csvLine(const QStringList& fields)
{
    QStringList out;
    out.reserve(fields.size());
    for (const QString& field : fields)
        out << quoted(field);
    return (out.join(QLatin1Char(';')) + QLatin1String("\r\n")).toUtf8();
}

// Writes the header and the rows to `out`; false when the rows could not be read.
bool writeCsv(ReportSource& source, const std::function<bool(const QByteArray&)>& out)
{
    if (!source.rewind())
        return false;
    const int columns = int(source.columns().size());
    if (!out(QByteArray("\xEF\xBB\xBF") + csvLine(source.columns())))
        return false;
    while (source.next()) {
        QStringList fields;
        fields.reserve(columns);
        for (int column = 0; column < columns; ++column)
            fields << csvValue(source.value(column));
        if (!out(csvLine(fields)))
            return false;
    }
    return source.error().isEmpty();
}

} // namespace

QByteArray reportCsv(const ReportData& data)
{
    TableReportSource source(std::shared_ptr<const ReportData>(&data, [](const ReportData*) {}));
    QByteArray text;
    writeCsv(source, [&text](const QByteArray& line) {
        text += line;
        return true;
    });
    return text;
}

bool writeReportCsv(ReportSource& source, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!writeCsv(source, [&file](const QByteArray& line) { return file.write(line) == line.size(); }))
        return false; // the file is left as it was
    return file.commit();
}

bool writeReportCsv(const ReportData& data, const QString& path)
{
    TableReportSource source(std::shared_ptr<const ReportData>(&data, [](const ReportData*) {}));
    return writeReportCsv(source, path);
}

} // namespace tarvelune
