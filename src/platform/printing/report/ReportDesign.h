#pragma once
#include "platform/printing/report/ReportFont.h"

#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QVariant>

#include <deque>
#include <functional>
#include <vector>

namespace tarvelune {

// A banded report is described, not drawn: a page design made of sections,
// each holding controls placed in twips from the section's top-left corner.
// Every report of the program is one such description.

// Turns a data value into the text shown; empty: the value as stored.
using ValueFormat = std::function<QString(const QVariant&)>;

enum class ControlKind {
    Label, // fixed or set text; %d, %t, %p and %P stand for date, time, page and page count
    Field, // a column of the current data row
    Sum,   // the sum of a column over the group, page or report the section belongs to;
           // texts count when they read as numbers with "." before the decimals
    Line,  // from the top-left to the bottom-right corner of its rectangle
    Box,
    Image,
};

struct ReportControl {
    ControlKind kind = ControlKind::Label;
    QString name;
    QRectF rect;
    QString text; // the caption of a label; the column of a field or sum
    Qt::Alignment alignment = Qt::AlignLeft;
    ReportFont font;
    bool opaque = false;   // a white background under the text
    bool wordWrap = false;
    bool canGrow = false;  // grows downwards (and its section with it) to show all its text
    bool cut = false;      // a text wider than the control is cut to what fits (never wrapped)
    int sumDecimals = 2;   // a sum adds its values rounded to these decimals, exactly
    ValueFormat format;
    QImage picture;
    double penWidth = 15;

    // Modifiers, for descriptions written as one expression.
    ReportControl named(const QString& controlName) const;
    ReportControl right() const;
    ReportControl centred() const;
    ReportControl bold(bool on = true) const;
    ReportControl italic(bool on = true) const;
    ReportControl size(double points) const;
    ReportControl fontName(const QString& family) const;
    ReportControl withFont(const ReportFont& reportFont) const;
    ReportControl opaqueBackground() const;
    ReportControl wrapped() const;
    ReportControl growing() const;
    ReportControl cutToWidth() const;
    // A sum of values with this many decimals (the decimals it prints).
    ReportControl sumOf(int decimals) const;
    ReportControl formatted(ValueFormat valueFormat) const;
    ReportControl pen(double twips) const;
};

// A label with a name, set by the program before showing.
ReportControl label(const QString& name, const QString& caption, double left, double top, double width, double height);
// A fixed text without a name.
ReportControl text(const QString& caption, double left, double top, double width, double height);
ReportControl field(const QString& column, double left, double top, double width, double height);
ReportControl sum(const QString& column, double left, double top, double width, double height);
// A horizontal rule.
ReportControl rule(double left, double top, double length);
ReportControl line(double x1, double y1, double x2, double y2);
ReportControl box(double left, double top, double width, double height);
ReportControl image(const QString& name, double left, double top, double width, double height);

enum class SectionKind { ReportHeader, PageHeader, GroupHeader, Detail, GroupFooter, PageFooter, ReportFooter };

struct ReportSection {
    SectionKind kind = SectionKind::Detail;
    int number = 0;
    double height = 0;
    QString groupColumn; // group header and footer: the key column
    bool pageBreakBefore = false;
    bool pageBreakAfter = false;
    std::vector<ReportControl> controls;

    ReportSection& add(ReportControl control);
    ReportControl* control(const QString& name);
    const ReportControl* control(const QString& name) const;
};

struct ReportDesign {
    QString name;
    QPageSize pageSize{QPageSize::A4};
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{720, 720, 720, 720}; // twips
    // The width of the report's content; 0 takes the rightmost control edge.
    double width = 0;
    // Sections in design order; they are numbered from 1 in the order added
    // unless a number is given.
    std::deque<ReportSection> sections;

    ReportSection& addSection(SectionKind kind, double height, int number = 0);
    ReportSection& addGroupHeader(const QString& column, double height, int number = 0);
    ReportSection& addGroupFooter(const QString& column, double height, int number = 0);

    ReportSection* section(int number);
    const ReportSection* section(int number) const;
    const ReportSection* first(SectionKind kind) const;
    double contentWidth() const;
};

// Formats for fields and sums that need no locale of their own.
namespace formats {
// A date (or date and time) by a QDate pattern; other values as stored.
ValueFormat date(const QString& pattern = QStringLiteral("dd/MM/yyyy"));
} // namespace formats

// A value as stored: empty for Null, dates as dd/MM/yyyy.
QString valueAsStored(const QVariant& value);

} // namespace tarvelune
