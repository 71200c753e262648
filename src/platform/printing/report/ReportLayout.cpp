#include "platform/printing/report/ReportLayout.h"

#include "platform/printing/PaperSizes.h"
#include "platform/printing/PrinterFonts.h"

#include <QFontMetricsF>

#include <algorithm>
#include <deque>
#include <cmath>
#include <limits>

namespace tarvelune {

namespace {

const QString kPageNumber = QStringLiteral("%p");
const QString kPageCount = QStringLiteral("%P");

QSizeF paperTwips(const ReportDesign& design)
{
    const QRectF mm = QPageLayout(design.pageSize, design.orientation, QMarginsF()).fullRect(QPageLayout::Millimeter);
    return {mm.width() * kTwipsPerMillimetre, mm.height() * kTwipsPerMillimetre};
}

double wrappedTextHeight(const ReportControl& control, const QString& text)
{
    const QFont font = twipsFont(control.font.name, control.font.size, control.font.bold, control.font.italic);
    const QRectF bounds = QFontMetricsF(font).boundingRect(QRectF(0, 0, control.rect.width(), 1e7),
                                                           int(control.alignment) | Qt::TextWordWrap, text);
    return bounds.height();
}

// A picture keeps its proportions, centred in its frame.
QRectF fittedRect(const QImage& picture, const QRectF& frame)
{
    QSizeF size = picture.size();
    size.scale(frame.size(), Qt::KeepAspectRatio);
    return QRectF(frame.left() + (frame.width() - size.width()) / 2, frame.top() + (frame.height() - size.height()) / 2,
                  size.width(), size.height());
}

// A value as whole units of 10^-decimals, rounded half away from zero on the
// digits a person sees (its fifteen significant digits), so that a sum adds
// the values as printed and no binary fraction accumulates.
qint64 visibleUnits(double value, int decimals)
{
    if (!std::isfinite(value) || value == 0)
        return 0;
    const QString text = QString::number(std::fabs(value), 'e', 14); // d.dddddddddddddde+XX
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    const qint64 digits = QString(text.left(e)).remove(QLatin1Char('.')).toLongLong();
    const int shift = text.mid(e + 1).toInt() - 14 + decimals;
    qint64 units = 0;
    if (shift >= 0) {
        units = digits;
        for (int i = 0; i < shift && units < (std::numeric_limits<qint64>::max() / 10); ++i)
            units *= 10;
    } else if (shift > -16) {
        qint64 divisor = 1;
        for (int i = 0; i < -shift; ++i)
            divisor *= 10;
        units = digits / divisor + ((digits % divisor) * 2 >= divisor ? 1 : 0);
    }
    return value < 0 ? -units : units;
}

// The measures of a report's fonts, made once per font: a long report cuts
// hundreds of thousands of texts in a handful of fonts.
const QFontMetricsF& metricsOf(const ReportFont& reportFont)
{
    thread_local std::deque<std::pair<ReportFont, QFontMetricsF>> known;
    for (const auto& [font, metrics] : known)
        if (font == reportFont)
            return metrics;
    known.emplace_back(reportFont, QFontMetricsF(twipsFont(reportFont.name, reportFont.size, reportFont.bold,
                                                           reportFont.italic, reportFont.underline)));
    return known.back().second;
}

// The longest beginning of the text that fits the width in the font.
QString cutToFit(const QString& text, const ReportFont& reportFont, double width)
{
    if (text.isEmpty())
        return text;
    const QFontMetricsF& metrics = metricsOf(reportFont);
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    qsizetype low = 0;
    qsizetype high = text.size();
    while (low < high) {
        const qsizetype middle = (low + high + 1) / 2;
        if (metrics.horizontalAdvance(text.left(middle)) <= width)
            low = middle;
        else
            high = middle - 1;
    }
    return text.left(low);
}

} // namespace

ReportLayout::ReportLayout(const ReportDesign& design, const ReportData& data, QDateTime printedAt)
    : m_design(design), m_data(data), m_printedAt(std::move(printedAt))
{
}

bool ReportLayout::check()
{
    if (!m_data.error().isEmpty()) {
        m_error = QStringLiteral("Falha ao ler os dados do relatório: %1").arg(m_data.error());
        return false;
    }
    const QSizeF paper = paperTwips(m_design);
    if (m_design.contentWidth() + m_design.margins.left() + m_design.margins.right() > paper.width() + 0.5) {
        m_error = QStringLiteral("A largura do relatório é maior que a largura do papel.");
        return false;
    }
    // Columns are known once a result set was given, even without rows.
    if (m_data.columns().isEmpty())
        return true;
    for (const ReportSection& section : m_design.sections) {
        QStringList needed;
        if (!section.groupColumn.isEmpty())
            needed << section.groupColumn;
        for (const ReportControl& control : section.controls) {
            if (control.kind == ControlKind::Field || control.kind == ControlKind::Sum)
                needed << control.text;
        }
        for (const QString& column : needed) {
            if (m_data.columnIndex(column) < 0) {
                m_error = QStringLiteral("O campo \"%1\" não existe na fonte de dados.").arg(column);
                return false;
            }
        }
    }
    return true;
}

void ReportLayout::prepareGroups()
{
    for (const ReportSection& section : m_design.sections) {
        switch (section.kind) {
        case SectionKind::ReportHeader: m_reportHeader = m_reportHeader ? m_reportHeader : &section; break;
        case SectionKind::PageHeader: m_pageHeader = m_pageHeader ? m_pageHeader : &section; break;
        case SectionKind::Detail: m_detail = m_detail ? m_detail : &section; break;
        case SectionKind::PageFooter: m_pageFooter = m_pageFooter ? m_pageFooter : &section; break;
        case SectionKind::ReportFooter: m_reportFooter = m_reportFooter ? m_reportFooter : &section; break;
        case SectionKind::GroupHeader: m_groups.push_back({&section, nullptr, m_data.columnIndex(section.groupColumn)}); break;
        case SectionKind::GroupFooter: break;
        }
    }
    // A footer closes the group of its key; a footer without a header makes
    // a group of its own, inside the others.
    for (const ReportSection& section : m_design.sections) {
        if (section.kind != SectionKind::GroupFooter)
            continue;
        auto it = std::find_if(m_groups.begin(), m_groups.end(), [&](const Group& g) {
            return g.header && !g.footer && g.header->groupColumn.compare(section.groupColumn, Qt::CaseInsensitive) == 0;
        });
        if (it != m_groups.end())
            it->footer = &section;
        else
            m_groups.push_back({nullptr, &section, m_data.columnIndex(section.groupColumn)});
    }

    const int rows = m_data.rowCount();
    m_groupStart.assign(m_groups.size(), std::vector<int>(size_t(rows), 0));
    m_groupEnd.assign(m_groups.size(), std::vector<int>(size_t(rows), rows));
    for (size_t level = 0; level < m_groups.size(); ++level) {
        for (int r = 0; r < rows; ++r)
            m_groupStart[level][size_t(r)] = startsGroup(r, int(level)) ? r : m_groupStart[level][size_t(r - 1)];
        for (int r = rows - 1; r >= 0; --r) {
            const bool last = r == rows - 1 || startsGroup(r + 1, int(level));
            m_groupEnd[level][size_t(r)] = last ? r + 1 : m_groupEnd[level][size_t(r + 1)];
        }
    }
}

// A group starts where its key, or the key of a group around it, changes.
bool ReportLayout::startsGroup(int row, int level) const
{
    if (row == 0)
        return true;
    for (int l = 0; l <= level; ++l) {
        const int column = m_groups[size_t(l)].column;
        if (m_data.value(row, column) != m_data.value(row - 1, column))
            return true;
    }
    return false;
}

double ReportLayout::sumOf(const QString& column, int decimals, int firstRow, int endRow) const
{
    const int index = m_data.columnIndex(column);
    qint64 total = 0;
    for (int r = std::max(0, firstRow); r < endRow; ++r) {
        bool ok = false;
        const double value = m_data.value(r, index).toDouble(&ok);
        if (ok)
            total += visibleUnits(value, decimals);
    }
    return double(total) / std::pow(10.0, decimals);
}

double ReportLayout::sectionHeight(const ReportSection& section, int row) const
{
    double growth = 0;
    for (const ReportControl& control : section.controls) {
        if (!control.canGrow)
            continue;
        const double needed = wrappedTextHeight(control, controlText(control, section, row));
        growth = std::max(growth, needed - control.rect.height());
    }
    return section.height + growth;
}

QString ReportLayout::controlText(const ReportControl& control, const ReportSection& section, int row) const
{
    switch (control.kind) {
    case ControlKind::Label: {
        QString text = control.text;
        text.replace(QLatin1String("%d"), m_printedAt.date().toString(QStringLiteral("dd/MM/yyyy")));
        text.replace(QLatin1String("%t"), m_printedAt.time().toString(QStringLiteral("HH:mm")));
        return text;
    }
    case ControlKind::Field: {
        const QVariant value = row >= 0 ? m_data.value(row, control.text) : QVariant();
        return control.format ? control.format(value) : valueAsStored(value);
    }
    case ControlKind::Sum: {
        int first = 0;
        int end = m_data.rowCount();
        if (section.kind == SectionKind::GroupHeader || section.kind == SectionKind::GroupFooter) {
            for (size_t level = 0; level < m_groups.size(); ++level) {
                if ((m_groups[level].header == &section || m_groups[level].footer == &section) && row >= 0) {
                    first = m_groupStart[level][size_t(row)];
                    end = m_groupEnd[level][size_t(row)];
                }
            }
        } else if (section.kind == SectionKind::PageFooter || section.kind == SectionKind::PageHeader) {
            first = m_pageFirstRow;
            end = m_pageFirstRow < 0 ? 0 : m_pageEndRow;
        }
        const QVariant total(sumOf(control.text, control.sumDecimals, first, end));
        return control.format ? control.format(total) : valueAsStored(total);
    }
    default: return {};
    }
}

void ReportLayout::draw(const ReportSection& section, int row, double top, double height)
{
    ReportPage& page = m_out.pages.back();
    const QPointF origin(m_design.margins.left(), top);
    for (const ReportControl& control : section.controls) {
        PageItem item;
        item.rect = control.rect.translated(origin);
        item.penWidth = control.penWidth;
        switch (control.kind) {
        case ControlKind::Line: item.kind = PageItem::Kind::Line; break;
        case ControlKind::Box: item.kind = PageItem::Kind::Box; break;
        case ControlKind::Image:
            if (control.picture.isNull())
                continue;
            item.kind = PageItem::Kind::Picture;
            item.picture = control.picture;
            item.rect = fittedRect(control.picture, item.rect);
            break;
        default:
            item.kind = PageItem::Kind::Text;
            item.text = controlText(control, section, row);
            if (control.cut)
                item.text = cutToFit(item.text, control.font, control.rect.width());
            item.font = control.font;
            item.alignment = control.alignment;
            item.wordWrap = control.wordWrap;
            item.opaque = control.opaque;
            if (control.canGrow)
                item.rect.setHeight(std::max(control.rect.height(), control.rect.height() + height - section.height));
            if (control.kind == ControlKind::Label && (item.text.contains(kPageNumber) || item.text.contains(kPageCount)))
                m_numbered.emplace_back(m_out.pages.size() - 1, page.items.size());
            break;
        }
        page.items.push_back(std::move(item));
    }
}

void ReportLayout::startPage()
{
    m_out.pages.emplace_back();
    m_y = m_design.margins.top();
    m_pageHasBody = false;
    m_pageFirstRow = -1;
    m_pageEndRow = -1;
    const int nextRow = m_lastRow + 1 < m_data.rowCount() ? m_lastRow + 1 : -1;
    if (m_out.pages.size() == 1 && m_reportHeader) {
        const double height = sectionHeight(*m_reportHeader, nextRow);
        draw(*m_reportHeader, nextRow, m_y, height);
        m_y += height;
        m_pageHasBody = true;
        m_breakPending = m_reportHeader->pageBreakAfter;
    }
    if (m_pageHeader) {
        const double height = sectionHeight(*m_pageHeader, nextRow);
        draw(*m_pageHeader, nextRow, m_y, height);
        m_y += height;
    }
}

void ReportLayout::finishPage()
{
    if (!m_pageFooter)
        return;
    const double height = sectionHeight(*m_pageFooter, m_lastRow);
    draw(*m_pageFooter, m_lastRow, m_paperHeight - m_design.margins.bottom() - height, height);
}

void ReportLayout::placeBody(const ReportSection* section, int row, double keepWithNext)
{
    if (!section)
        return;
    const double height = sectionHeight(*section, row);
    const double bottom = m_paperHeight - m_design.margins.bottom() - (m_pageFooter ? m_pageFooter->height : 0);
    const bool full = m_y + height + keepWithNext > bottom + 0.5;
    if (m_breakPending || (m_pageHasBody && (section->pageBreakBefore || full))) {
        finishPage();
        startPage();
    }
    m_breakPending = false;
    draw(*section, row, m_y, height);
    m_y += height;
    m_pageHasBody = true;
    if (section == m_detail) {
        if (m_pageFirstRow < 0)
            m_pageFirstRow = row;
        m_pageEndRow = row + 1;
        m_lastRow = row;
    }
    if (section->pageBreakAfter)
        m_breakPending = true;
}

void ReportLayout::resolvePageNumbers()
{
    const QString count = QString::number(m_out.pages.size());
    for (const auto& [page, index] : m_numbered) {
        QString& text = m_out.pages[page].items[index].text;
        text.replace(kPageNumber, QString::number(page + 1));
        text.replace(kPageCount, count);
    }
}

std::optional<LaidOutReport> ReportLayout::run()
{
    if (!check())
        return std::nullopt;
    prepareGroups();
    m_out.title = m_design.name;
    m_out.pageSize = m_design.pageSize;
    m_out.orientation = m_design.orientation;
    m_paperHeight = paperTwips(m_design).height();

    startPage();
    const int rows = m_data.rowCount();
    const int levels = int(m_groups.size());
    for (int r = 0; r < rows; ++r) {
        if (r > 0) {
            for (int level = levels - 1; level >= 0; --level) {
                if (startsGroup(r, level))
                    placeBody(m_groups[size_t(level)].footer, r - 1);
            }
        }
        for (int level = 0; level < levels; ++level) {
            if (!startsGroup(r, level))
                continue;
            // A group header stays on the page of its first row.
            double following = m_detail ? sectionHeight(*m_detail, r) : 0;
            for (int inner = level + 1; inner < levels; ++inner) {
                if (const ReportSection* header = m_groups[size_t(inner)].header)
                    following += sectionHeight(*header, r);
            }
            placeBody(m_groups[size_t(level)].header, r, following);
        }
        placeBody(m_detail, r);
        m_lastRow = r;
    }
    if (rows > 0) {
        for (int level = levels - 1; level >= 0; --level)
            placeBody(m_groups[size_t(level)].footer, rows - 1);
    }
    placeBody(m_reportFooter, rows > 0 ? rows - 1 : -1);
    finishPage();
    resolvePageNumbers();
    return std::move(m_out);
}

} // namespace tarvelune
