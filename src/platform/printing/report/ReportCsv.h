#pragma once
#include "platform/printing/report/ReportDesign.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <vector>

namespace tarvelune {

class ReportData;
class ReportSource;

// One column of a CSV: its caption, the source column it reads and how its
// values are written (the document's own format; none: csvValue).
struct CsvColumn {
    QString caption;
    int column = 0;
    ValueFormat format;
};

// The columns a document shows: the fields of its detail section, left to
// right, each under the caption of the lowest header label above it (its column's
// name when there is none), with the field's format. A design without fields
// gives every column of the source, as stored.
std::vector<CsvColumn> csvColumns(const ReportDesign& design, const ReportSource& source);

// The rows of a report as a spreadsheet reads them: UTF-8 (with its byte-order
// mark, so that spreadsheets take the accents right), a header line with the
// column names, fields separated by ";" and lines ended by CR LF. Numbers
// carry a decimal comma and no thousands separator, dates are dd/mm/yyyy,
// Null is an empty field; a field holding ";", a quote or a line break is
// quoted, its quotes doubled.
QByteArray reportCsv(const ReportData& data);
// One value as its CSV field (before quoting).
QString csvValue(const QVariant& value);
// Writes the CSV of the rows to a file, a row at a time. False when it
// cannot be written or the rows could not be read.
bool writeReportCsv(ReportSource& source, const QString& path);
// The same with the document's columns: formatted values (without thousands
// separators) under its captions.
bool writeReportCsv(ReportSource& source, const std::vector<CsvColumn>& columns, const QString& path);
bool writeReportCsv(const ReportData& data, const QString& path);

} // namespace tarvelune
