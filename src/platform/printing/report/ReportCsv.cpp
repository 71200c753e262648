/*
 * Turns report rows into semicolon-separated CSV. csvColumns picks the columns and captions from a
 * design, writeCsv streams the header and the rows into a line sink, reportCsv gathers the lines
 * in memory and writeReportCsv writes them through a QSaveFile. A value goes through csvValue
 * unless its column carries the document's format, in which case semMilhares strips the thousands
 * dots from the formatted text. Each field then passes through quoted, which wraps it only when
 * needed.
 */
#include "platform/printing/report/ReportCsv.h"

#include "platform/printing/report/ReportData.h"
#include "platform/printing/report/ReportDesign.h"
#include "platform/printing/report/ReportSource.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>
#include <functional>

namespace tarvelune {

namespace {

QString quoted(const QString& field)
{
    static const QString special = QStringLiteral(";\"\r\n");
    bool needs = false;
    // Any one of ";", a quote, CR or LF triggers quoting: a"b becomes "a""b", and x;y becomes
    // "x;y".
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
    // Invalid and null values both give an empty field.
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
        // A date-time at exactly midnight is written as a date only; any other time is written
        // with seconds.
        return moment.time() == QTime(0, 0) ? moment.date().toString(QStringLiteral("dd/MM/yyyy"))
                                            : moment.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    // Every other type uses QVariant's own toString.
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
    // The fields are joined with ";", the line ends in CR LF and is encoded as UTF-8.
    return (out.join(QLatin1Char(';')) + QLatin1String("\r\n")).toUtf8();
}

// A number as the document prints it ("1.234,50") without the thousands
// separators, which some spreadsheets would take for a decimal point.
QString semMilhares(const QString& texto)
{
    // Only grouped numbers match: "1.234,50" becomes "1234,50" and "-12.345.678" becomes
    // "-12345678", while "12,5" and "1234.5" do not match and pass through unchanged.
    static const QRegularExpression numero(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})+(,\\d+)?$"));
    if (!numero.match(texto.trimmed()).hasMatch())
        return texto;
    // Only matched texts come back trimmed.
    return texto.trimmed().remove(QLatin1Char('.'));
}

// Every column of the source under its own name, its values as stored.
std::vector<CsvColumn> sourceColumns(const ReportSource& source)
{
    std::vector<CsvColumn> columns;
    const QStringList names = source.columns();
    for (int i = 0; i < names.size(); ++i)
        columns.push_back({names.at(i), i, {}});
    return columns;
}

// Writes the header and the rows to `out`; false when the rows could not be read.
bool writeCsv(ReportSource& source, const std::vector<CsvColumn>& columns,
              const std::function<bool(const QByteArray&)>& out)
{
    // Rewinding first makes each export start at the first row; a failed rewind writes nothing.
    if (!source.rewind())
        return false;
    QStringList captions;
    for (const CsvColumn& column : columns)
        captions << column.caption;
    // The byte-order mark is written only before the header line.
    if (!out(QByteArray("\xEF\xBB\xBF") + csvLine(captions)))
        return false;
    while (source.next()) {
        QStringList fields;
        fields.reserve(int(columns.size()));
        for (const CsvColumn& column : columns) {
            const QVariant value = source.value(column.column);
            fields << (column.format ? semMilhares(column.format(value).trimmed()) : csvValue(value));
        }
        // A sink failure stops the export at once.
        if (!out(csvLine(fields)))
            return false;
    }
    // next() returns false both at the end of the rows and on a read failure, so the source's
    // error tells the two apart.
    return source.error().isEmpty();
}

} // namespace

std::vector<CsvColumn> csvColumns(const ReportDesign& design, const ReportSource& source)
{
    const ReportSection* detail = design.first(SectionKind::Detail);
    std::vector<const ReportControl*> fields;
    // Keeps only Field controls whose text names a source column; other controls are dropped.
    if (detail)
        for (const ReportControl& control : detail->controls)
            if (control.kind == ControlKind::Field && source.columnIndex(control.text) >= 0)
                fields.push_back(&control);
    // With no such field, the export uses every source column under its own name, with its raw
    // values.
    if (fields.empty())
        return sourceColumns(source);
    // The sort is stable, so fields at the same left edge keep their design order.
    std::stable_sort(fields.begin(), fields.end(),
                     [](const ReportControl* a, const ReportControl* b) { return a->rect.left() < b->rect.left(); });
    // The captions over the columns: the header labels, the page's first.
    std::vector<const ReportControl*> captions;
    // The kinds are tried in this order; the first kind with any non-blank label supplies all the
    // captions, gathered from every section of that kind.
    for (SectionKind kind : {SectionKind::PageHeader, SectionKind::ReportHeader, SectionKind::GroupHeader}) {
        if (!captions.empty())
            break;
        for (const ReportSection& section : design.sections)
            if (section.kind == kind)
                for (const ReportControl& control : section.controls)
                    if (control.kind == ControlKind::Label && !control.text.trimmed().isEmpty())
                        captions.push_back(&control);
    }
    std::vector<CsvColumn> columns;
    for (const ReportControl* field : fields) {
        // The heading right above the column: of the labels over it, the
        // lowest one (a title higher up spans every column).
        QString caption = field->text;
        const ReportControl* best = nullptr;
        for (const ReportControl* label : captions) {
            // Horizontal overlap: a field spanning 100 to 200 and a label spanning 150 to 300
            // overlap by 50, while edges that only touch give 0 and do not count.
            const double overlap = std::min(field->rect.right(), label->rect.right())
                                   - std::max(field->rect.left(), label->rect.left());
            // A larger top is lower on the page; on a tie the earlier label is kept.
            if (overlap > 0 && (!best || label->rect.top() > best->rect.top()))
                best = label;
        }
        if (best)
            caption = best->text.trimmed();
        // A field with no overlapping label keeps its own text as its caption.
        columns.push_back({caption, source.columnIndex(field->text), field->format});
    }
    return columns;
}

QByteArray reportCsv(const ReportData& data)
{
    // The no-op deleter wraps the caller's data without taking ownership, which holds here because
    // the source is local.
    TableReportSource source(std::shared_ptr<const ReportData>(&data, [](const ReportData*) {}));
    QByteArray text;
    // The sink never fails and writeCsv's result is discarded, so a failed read still returns the
    // text gathered so far.
    writeCsv(source, sourceColumns(source), [&text](const QByteArray& line) {
        text += line;
        return true;
    });
    return text;
}

bool writeReportCsv(ReportSource& source, const std::vector<CsvColumn>& columns, const QString& path)
{
    // QSaveFile writes to the side and replaces the file at path only on commit.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // A short write counts as a failure.
    if (!writeCsv(source, columns, [&file](const QByteArray& line) { return file.write(line) == line.size(); }))
        return false; // the file is left as it was
    return file.commit();
}

bool writeReportCsv(ReportSource& source, const QString& path)
{
    return writeReportCsv(source, sourceColumns(source), path);
}

bool writeReportCsv(const ReportData& data, const QString& path)
{
    TableReportSource source(std::shared_ptr<const ReportData>(&data, [](const ReportData*) {}));
    return writeReportCsv(source, path);
}

} // namespace tarvelune
