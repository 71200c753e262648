#pragma once
#include <QByteArray>
#include <QString>
#include <QVariant>

namespace tarvelune {

class ReportData;
class ReportSource;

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
bool writeReportCsv(const ReportData& data, const QString& path);

} // namespace tarvelune
