/*
 * Builds report descriptions as plain values. Each ReportControl modifier copies the control,
 * changes one or a few fields and returns the copy, so a control can be written as one chained
 * expression such as field(...).right().bold(). The free functions create each kind of control
 * through one shared helper. ReportSection collects controls and finds them by name, and
 * ReportDesign numbers its sections and looks them up by number or kind. Sections live in a deque,
 * so a reference returned by addSection stays valid as more sections are added. valueAsStored and
 * formats::date turn data values into the text a control shows.
 */
#include "platform/printing/report/ReportDesign.h"

#include <algorithm>

namespace tarvelune {

ReportControl ReportControl::named(const QString& controlName) const
{
    ReportControl c = *this;
    c.name = controlName;
    return c;
}

ReportControl ReportControl::right() const
{
    ReportControl c = *this;
    // Only the horizontal bits are cleared before the new one is set, so a vertical alignment
    // already chosen survives: AlignLeft|AlignVCenter becomes AlignRight|AlignVCenter.
    c.alignment = (c.alignment & ~Qt::AlignHorizontal_Mask) | Qt::AlignRight;
    return c;
}

ReportControl ReportControl::centred() const
{
    ReportControl c = *this;
    c.alignment = (c.alignment & ~Qt::AlignHorizontal_Mask) | Qt::AlignHCenter;
    return c;
}

ReportControl ReportControl::bold(bool on) const
{
    ReportControl c = *this;
    c.font.bold = on;
    return c;
}

ReportControl ReportControl::italic(bool on) const
{
    ReportControl c = *this;
    c.font.italic = on;
    return c;
}

ReportControl ReportControl::size(double points) const
{
    ReportControl c = *this;
    c.font.size = points;
    return c;
}

ReportControl ReportControl::fontName(const QString& family) const
{
    ReportControl c = *this;
    c.font.name = family;
    return c;
}

ReportControl ReportControl::withFont(const ReportFont& reportFont) const
{
    ReportControl c = *this;
    c.font = reportFont;
    return c;
}

ReportControl ReportControl::opaqueBackground() const
{
    ReportControl c = *this;
    c.opaque = true;
    return c;
}

ReportControl ReportControl::wrapped() const
{
    ReportControl c = *this;
    c.wordWrap = true;
    return c;
}

// Cutting and wrapping exclude each other, because a cut control shows one line of what fits.
// Calling wrapped() or growing() afterwards turns wrapping back on.
ReportControl ReportControl::cutToWidth() const
{
    ReportControl c = *this;
    c.cut = true;
    c.wordWrap = false;
    c.canGrow = false;
    return c;
}

ReportControl ReportControl::sumOf(int decimals) const
{
    ReportControl c = *this;
    // The decimals are kept within 0..9: sumOf(12) keeps 9 and sumOf(-1) keeps 0.
    c.sumDecimals = std::clamp(decimals, 0, 9);
    return c;
}

ReportControl ReportControl::growing() const
{
    // Growing turns wrapping on too, because the extra height is measured from the text wrapped to
    // the control's width.
    ReportControl c = *this;
    c.canGrow = true;
    c.wordWrap = true;
    return c;
}

ReportControl ReportControl::formatted(ValueFormat valueFormat) const
{
    ReportControl c = *this;
    c.format = std::move(valueFormat);
    return c;
}

ReportControl ReportControl::pen(double twips) const
{
    ReportControl c = *this;
    c.penWidth = twips;
    return c;
}

namespace {

ReportControl make(ControlKind kind, const QString& name, const QString& text, QRectF rect)
{
    // Shared by the creators below. Every field it does not set keeps the default of
    // ReportControl.
    ReportControl c;
    c.kind = kind;
    c.name = name;
    c.text = text;
    c.rect = rect;
    return c;
}

} // namespace

ReportControl label(const QString& name, const QString& caption, double left, double top, double width, double height)
{
    return make(ControlKind::Label, name, caption, QRectF(left, top, width, height));
}

ReportControl text(const QString& caption, double left, double top, double width, double height)
{
    // Unlike label, the name stays empty. ReportSection::control skips unnamed controls, so
    // setCaption can never reach this one.
    return make(ControlKind::Label, QString(), caption, QRectF(left, top, width, height));
}

ReportControl field(const QString& column, double left, double top, double width, double height)
{
    // The column name goes into text, and the layout looks it up without regard to case when the
    // control is drawn.
    return make(ControlKind::Field, QString(), column, QRectF(left, top, width, height));
}

ReportControl sum(const QString& column, double left, double top, double width, double height)
{
    return make(ControlKind::Sum, QString(), column, QRectF(left, top, width, height));
}

ReportControl rule(double left, double top, double length)
{
    // With zero height, the line runs from the given point to left + length at the same top.
    return make(ControlKind::Line, QString(), QString(), QRectF(left, top, length, 0));
}

ReportControl line(double x1, double y1, double x2, double y2)
{
    // The rectangle is not normalised, so its top-left stays (x1, y1) and its bottom-right stays
    // (x2, y2) even when x2 < x1. contentWidth normalises it before taking its right edge.
    return make(ControlKind::Line, QString(), QString(), QRectF(QPointF(x1, y1), QPointF(x2, y2)));
}

ReportControl box(double left, double top, double width, double height)
{
    return make(ControlKind::Box, QString(), QString(), QRectF(left, top, width, height));
}

ReportControl image(const QString& name, double left, double top, double width, double height)
{
    // Starts with no picture. ReportDocument::setPicture fills it by this name, and a null picture
    // is left off the page.
    return make(ControlKind::Image, name, QString(), QRectF(left, top, width, height));
}

ReportSection& ReportSection::add(ReportControl control)
{
    controls.push_back(std::move(control));
    return *this;
}

ReportControl* ReportSection::control(const QString& name)
{
    // Names are compared without case, and unnamed controls are skipped, so an empty name never
    // matches. When names repeat, the first match in the section wins.
    for (ReportControl& c : controls) {
        if (!c.name.isEmpty() && c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    }
    return nullptr;
}

const ReportControl* ReportSection::control(const QString& name) const
{
    // The const is cast away only to share one lookup, and the result goes back to the caller as
    // const.
    return const_cast<ReportSection*>(this)->control(name);
}

ReportSection& ReportDesign::addSection(SectionKind kind, double height, int number)
{
    ReportSection s;
    s.kind = kind;
    s.height = height;
    // A number of 0 or less numbers the section by its position, so the third section added gets
    // 3. section() returns the first section holding a number.
    s.number = number > 0 ? number : int(sections.size()) + 1;
    sections.push_back(std::move(s));
    return sections.back();
}

ReportSection& ReportDesign::addGroupHeader(const QString& column, double height, int number)
{
    ReportSection& s = addSection(SectionKind::GroupHeader, height, number);
    s.groupColumn = column;
    return s;
}

ReportSection& ReportDesign::addGroupFooter(const QString& column, double height, int number)
{
    ReportSection& s = addSection(SectionKind::GroupFooter, height, number);
    s.groupColumn = column;
    return s;
}

ReportSection* ReportDesign::section(int number)
{
    for (ReportSection& s : sections) {
        if (s.number == number)
            return &s;
    }
    return nullptr;
}

const ReportSection* ReportDesign::section(int number) const
{
    return const_cast<ReportDesign*>(this)->section(number);
}

const ReportSection* ReportDesign::first(SectionKind kind) const
{
    // Returns the first section of the kind in design order, or null when there is none.
    for (const ReportSection& s : sections) {
        if (s.kind == kind)
            return &s;
    }
    return nullptr;
}

double ReportDesign::contentWidth() const
{
    // A width that was set wins. Otherwise the widest right edge of any control in any section is
    // used, measured from the section's left: controls ending at 5000 and 9000 twips give 9000.
    if (width > 0)
        return width;
    double right = 0;
    for (const ReportSection& s : sections) {
        for (const ReportControl& c : s.controls)
            right = std::max(right, c.rect.normalized().right());
    }
    return right;
}

QString valueAsStored(const QVariant& value)
{
    // Dates print day first. A date-time at midnight prints as a date alone, so timestamp columns
    // holding whole days read like date columns. Every other type uses QVariant's own conversion.
    if (value.isNull() || !value.isValid())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate: return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime moment = value.toDateTime();
        return moment.time() == QTime(0, 0) ? moment.date().toString(QStringLiteral("dd/MM/yyyy"))
                                            : moment.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    default: return value.toString();
    }
}

namespace formats {

ValueFormat date(const QString& pattern)
{
    // The pattern is captured by value, so the format stays usable after the caller's string is
    // gone. Text is tried as an ISO date-time on its first 19 characters, then as an ISO date on
    // its first 10. Text that is neither is shown unchanged.
    return [pattern](const QVariant& value) -> QString {
        if (value.isNull())
            return {};
        if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
            return value.toDate().toString(pattern);
        // Some engines hand dates over as ISO text.
        const QDateTime parsed = QDateTime::fromString(value.toString().left(19), Qt::ISODate);
        if (parsed.isValid())
            return parsed.date().toString(pattern);
        const QDate day = QDate::fromString(value.toString().left(10), Qt::ISODate);
        return day.isValid() ? day.toString(pattern) : value.toString();
    };
}

} // namespace formats

} // namespace tarvelune
