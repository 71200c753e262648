/*
 * Turns a report design and a row source into pages of positioned items. paginate walks every row
 * once in measuring mode: it checks the columns, finds the sections, counts the pages, records a
 * checkpoint Position where each page starts and adds up sums in whole integer units. page(index)
 * then returns the source to that page's checkpoint, skipping or rereading rows, and walks again
 * in drawing mode until the next page would begin. The walk is a state machine over Position.step:
 * the footers a row closes, the headers it opens, the detail, the end footers and the report
 * footer. place() breaks pages the same way in both modes. Only the current row and the previous
 * one are held while walking.
 */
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
    // The paper's full size comes from QPageLayout in millimetres with no margins, then is
    // converted to twips, the unit of every other measure in the design.
    const QRectF mm = QPageLayout(design.pageSize, design.orientation, QMarginsF()).fullRect(QPageLayout::Millimeter);
    return {mm.width() * kTwipsPerMillimetre, mm.height() * kTwipsPerMillimetre};
}

double wrappedTextHeight(const ReportControl& control, const QString& text)
{
    const QFont font = twipsFont(control.font.name, control.font.size, control.font.bold, control.font.italic);
    // The text is laid out in the control's width with an almost unbounded height, so the returned
    // height is what the wrapped text needs.
    const QRectF bounds = QFontMetricsF(font).boundingRect(QRectF(0, 0, control.rect.width(), 1e7),
                                                           int(control.alignment) | Qt::TextWordWrap, text);
    return bounds.height();
}

// A picture keeps its proportions, centred in its frame.
QRectF fittedRect(const QImage& picture, const QRectF& frame)
{
    // The picture's size is scaled to the frame, keeping its ratio: a 200x100 picture in a
    // 1000x1000 frame becomes 1000x500 and is offset 250 down.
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
    // Non-finite values and zero add nothing to a sum.
    if (!std::isfinite(value) || value == 0)
        return 0;
    // Most values are already whole units (amounts stored to the cent): when
    // the scaled value lies well away from a half, rounding it gives what the
    // visible digits give, without writing them out.
    static constexpr double kPowers[] = {1, 10, 100, 1000, 1e4, 1e5, 1e6, 1e7, 1e8};
    // Fast path: 12.34 at 2 decimals scales to 1234, or to within a rounding error of it, which is
    // within 0.25 of 1234, so 1234 is returned. Scaled values of 1e12 or more, or values near a
    // half such as 0.125 at 2 decimals (12.5), go to the digit path below.
    if (decimals >= 0 && decimals <= 8) {
        const double scaled = value * kPowers[decimals];
        if (std::fabs(scaled) < 1e12) {
            const double nearest = std::round(scaled);
            if (std::fabs(scaled - nearest) < 0.25)
                return qint64(nearest);
        }
    }
    // The value is written with 15 significant digits: 0.125 becomes 1.25000000000000e-01, which
    // gives the digits 125000000000000 and the exponent -1.
    const QString text = QString::number(std::fabs(value), 'e', 14); // d.dddddddddddddde+XX
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    const qint64 digits = QString(text.left(e)).remove(QLatin1Char('.')).toLongLong();
    // shift is how many places the digits move to become units. For 0.125 at 2 decimals it is -1 -
    // 14 + 2 = -13. Dividing by 10^13 gives 12, remainder 5e12; twice the remainder equals the
    // divisor, so the result rounds up to 13.
    const int shift = text.mid(e + 1).toInt() - 14 + decimals;
    qint64 units = 0;
    if (shift >= 0) {
        units = digits;
        // Multiplying stops once units reaches a tenth of the qint64 maximum, so the product never
        // passes that range.
        for (int i = 0; i < shift && units < (std::numeric_limits<qint64>::max() / 10); ++i)
            units *= 10;
    } else if (shift > -16) {
        qint64 divisor = 1;
        for (int i = 0; i < -shift; ++i)
            divisor *= 10;
        units = digits / divisor + ((digits % divisor) * 2 >= divisor ? 1 : 0);
    }
    // Rounding was done on the magnitude, so halves round away from zero for negative values too:
    // -0.125 gives -13.
    return value < 0 ? -units : units;
}

// The measures of a report's fonts, made once per font: a long report cuts
// hundreds of thousands of texts in a handful of fonts.
const QFontMetricsF& metricsOf(const ReportFont& reportFont)
{
    // Being thread_local, each thread builds its own list. The deque keeps the returned references
    // valid as fonts are added. Fonts are compared on every field, so the same family at another
    // size is a new entry.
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
    // Empty text, and text that already fits, are returned without a search.
    if (text.isEmpty())
        return text;
    const QFontMetricsF& metrics = metricsOf(reportFont);
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    // A binary search for the longest prefix that fits. middle rounds up, so low always moves
    // forward and the loop ends. For a 10-character text whose first 6 characters fit, it ends
    // with low = 6.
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

ReportLayout::ReportLayout(const ReportDesign& design, ReportSource& source, QDateTime printedAt)
    : m_design(design), m_source(source), m_printedAt(std::move(printedAt)), m_title(design.name)
{
}

ReportLayout::ReportLayout(const ReportDesign& design, const ReportData& data, QDateTime printedAt)
    : m_design(design),
      m_ownedSource(std::make_unique<TableReportSource>(std::shared_ptr<const ReportData>(&data, [](const ReportData*) {}))),
      m_source(*m_ownedSource),
      m_printedAt(std::move(printedAt)),
      m_title(design.name)
{
}

ReportLayout::~ReportLayout() = default;

QPageLayout ReportLayout::pageLayout() const
{
    // Items are placed from the paper corner, so the device keeps no margins.
    return QPageLayout(m_design.pageSize, m_design.orientation, QMarginsF(0, 0, 0, 0));
}

bool ReportLayout::check()
{
    // check also puts the source before its first row, so every pagination starts from the first
    // row.
    if (!m_source.rewind()) {
        m_error = QStringLiteral("Falha ao ler os dados do relatório: %1").arg(m_source.error());
        return false;
    }
    m_positioned = true;
    m_generation = m_source.generation();
    m_currentIndex = -1;
    const QSizeF paper = paperTwips(m_design);
    // The width test allows half a twip for rounding: content 10466 twips wide with two 720
    // margins still fits paper 11906 twips wide.
    if (m_design.contentWidth() + m_design.margins.left() + m_design.margins.right() > paper.width() + 0.5) {
        m_error = QStringLiteral("A largura do relatório é maior que a largura do papel.");
        return false;
    }
    // Columns are known once a result set was given, even without rows.
    if (m_source.columns().isEmpty())
        return true;
    // Every group key and every field or sum column must exist, matched without case. The first
    // one missing becomes the error.
    for (const ReportSection& section : m_design.sections) {
        QStringList needed;
        if (!section.groupColumn.isEmpty())
            needed << section.groupColumn;
        for (const ReportControl& control : section.controls) {
            if (control.kind == ControlKind::Field || control.kind == ControlKind::Sum)
                needed << control.text;
        }
        for (const QString& column : needed) {
            if (m_source.columnIndex(column) < 0) {
                m_error = QStringLiteral("O campo \"%1\" não existe na fonte de dados.").arg(column);
                return false;
            }
        }
    }
    return true;
}

void ReportLayout::prepare()
{
    // Only the first section of each single kind is used. Each group header adds a level in design
    // order, so level 0 is the outermost group.
    m_reportHeader = m_pageHeader = m_detail = m_pageFooter = m_reportFooter = nullptr;
    m_groups.clear();
    for (const ReportSection& section : m_design.sections) {
        switch (section.kind) {
        case SectionKind::ReportHeader: m_reportHeader = m_reportHeader ? m_reportHeader : &section; break;
        case SectionKind::PageHeader: m_pageHeader = m_pageHeader ? m_pageHeader : &section; break;
        case SectionKind::Detail: m_detail = m_detail ? m_detail : &section; break;
        case SectionKind::PageFooter: m_pageFooter = m_pageFooter ? m_pageFooter : &section; break;
        case SectionKind::ReportFooter: m_reportFooter = m_reportFooter ? m_reportFooter : &section; break;
        case SectionKind::GroupHeader: m_groups.push_back({&section, nullptr, m_source.columnIndex(section.groupColumn)}); break;
        case SectionKind::GroupFooter: break;
        }
    }
    // A footer closes the group of its key; a footer without a header makes
    // a group of its own, inside the others.
    for (const ReportSection& section : m_design.sections) {
        if (section.kind != SectionKind::GroupFooter)
            continue;
        // A footer binds to the first header of its key that has no footer yet, ignoring case.
        // With two headers on one key, two footers pair with them in design order.
        auto it = std::find_if(m_groups.begin(), m_groups.end(), [&](const Group& g) {
            return g.header && !g.footer && g.header->groupColumn.compare(section.groupColumn, Qt::CaseInsensitive) == 0;
        });
        if (it != m_groups.end())
            it->footer = &section;
        else
            m_groups.push_back({nullptr, &section, m_source.columnIndex(section.groupColumn)});
    }
    m_paperHeight = paperTwips(m_design).height();

    // The columns kept of each row: those the design shows, sums or groups on.
    const int columns = int(m_source.columns().size());
    // Marks the columns a group, field or sum uses. Column indexes outside the source's range,
    // such as -1 for an unknown name, are ignored.
    std::vector<bool> used(size_t(columns), false);
    const auto use = [&](int column) {
        if (column >= 0 && column < columns)
            used[size_t(column)] = true;
    };
    m_sumKeys.clear();
    m_sumOfControl.clear();
    m_groupSums = false;
    m_pageSums = false;
    for (const Group& group : m_groups)
        use(group.column);
    for (const ReportSection& section : m_design.sections) {
        for (const ReportControl& control : section.controls) {
            if (control.kind != ControlKind::Field && control.kind != ControlKind::Sum)
                continue;
            const int column = m_source.columnIndex(control.text);
            use(column);
            if (control.kind != ControlKind::Sum)
                continue;
            // Sums are keyed by column and decimals, so controls summing the same column to the
            // same decimals share one running total. m_sumOfControl maps each sum control to the
            // index of its key.
            auto key = std::find_if(m_sumKeys.begin(), m_sumKeys.end(), [&](const SumKey& k) {
                return k.column == column && k.decimals == control.sumDecimals;
            });
            if (key == m_sumKeys.end())
                key = m_sumKeys.insert(m_sumKeys.end(), SumKey{column, control.sumDecimals});
            m_sumOfControl.emplace_back(&control, int(key - m_sumKeys.begin()));
            // Group and page running totals are kept only when some sum sits in a group or page
            // section. Otherwise addRowToSums and the page steps leave them alone.
            m_groupSums = m_groupSums || section.kind == SectionKind::GroupHeader
                          || section.kind == SectionKind::GroupFooter;
            m_pageSums = m_pageSums || section.kind == SectionKind::PageHeader
                         || section.kind == SectionKind::PageFooter;
        }
    }
    m_usedColumns.clear();
    for (int c = 0; c < columns; ++c) {
        if (used[size_t(c)])
            m_usedColumns.push_back(c);
    }
    // Each row keeps a slot for every column, but readRow fills only the used ones, so other
    // columns read as empty values.
    m_current = QVariantList(columns);
    m_previous = QVariantList(columns);
    const size_t keys = m_sumKeys.size();
    m_totals.assign(keys, 0);
    // Each group level keeps one running vector and a list of closed totals, with one entry per
    // group instance in the order the groups end. Page totals get one entry per page.
    m_groupRunning.assign(m_groups.size(), std::vector<qint64>(keys, 0));
    m_groupTotals.assign(m_groups.size(), {});
    m_pageRunning.assign(keys, 0);
    m_pageTotals.clear();
}

bool ReportLayout::readRow()
{
    if (!m_source.next())
        return false;
    // Swapping rather than copying: the old current row becomes the previous one, and the new
    // current row is overwritten in the used columns only.
    std::swap(m_previous, m_current);
    for (const int column : m_usedColumns)
        m_current[column] = m_source.value(column);
    ++m_currentIndex;
    return true;
}

QVariant ReportLayout::valueAt(qint64 row, int column) const
{
    // Only the current row and the one before it can be read, and any other row gives an empty
    // value. A footer placed for row p.row - 1 depends on that previous row still being held.
    if (column < 0 || column >= m_current.size() || row < 0)
        return {};
    if (row == m_currentIndex)
        return m_current[column];
    if (row == m_currentIndex - 1)
        return m_previous[column];
    return {};
}

// A group starts where its key, or the key of a group around it, changes.
bool ReportLayout::startsGroup(int level) const
{
    // The first row, or a state before any row, starts every group.
    if (m_currentIndex <= 0)
        return true;
    for (int l = 0; l <= level; ++l) {
        const int column = m_groups[size_t(l)].column;
        // Keys are compared as QVariants. A key of 3 followed by 3 keeps the group, while 3
        // followed by 4 starts a group at this level and at every level inside it.
        if (valueAt(m_currentIndex, column) != valueAt(m_currentIndex - 1, column))
            return true;
    }
    return false;
}

void ReportLayout::addRowToSums()
{
    for (size_t k = 0; k < m_sumKeys.size(); ++k) {
        bool ok = false;
        const double value = valueAt(m_currentIndex, m_sumKeys[k].column).toDouble(&ok);
        // A value that does not convert to a number, such as empty or non-numeric text, is left
        // out of every sum.
        if (!ok)
            continue;
        // The same units go to the report total, to every group level and to the page, so every
        // sum stays a whole number of 10^-decimals.
        const qint64 units = visibleUnits(value, m_sumKeys[k].decimals);
        m_totals[k] += units;
        if (m_groupSums) {
            for (std::vector<qint64>& running : m_groupRunning)
                running[k] += units;
        }
        if (m_pageSums)
            m_pageRunning[k] += units;
    }
}

void ReportLayout::closeGroupSums(int level)
{
    if (!m_groupSums)
        return;
    std::vector<qint64>& running = m_groupRunning[size_t(level)];
    // The running sums become the totals of the group instance that is ending, then restart at
    // zero for the next one. The k-th entry pushed belongs to instance k, which is how sumText
    // finds it.
    m_groupTotals[size_t(level)].push_back(running);
    std::fill(running.begin(), running.end(), 0);
}

bool ReportLayout::paginate(const std::function<bool(qint64 rowsRead)>& progress)
{
    m_error.clear();
    m_cancelled = false;
    // A new pagination forgets earlier checkpoints and errors. A failed check leaves the layout
    // unpositioned, so the next page request rewinds the source.
    m_checkpoints.clear();
    m_rowCount = 0;
    if (!check()) {
        m_positioned = false;
        return false;
    }
    prepare();
    const std::optional<qint64> known = m_source.knownRowCount();
    // When the source knows its row count and every detail row has the same height, pages are
    // counted by arithmetic instead of by reading rows. Sums, which rowsOfOneHeight allows only in
    // the report footer, are then unknown until drawing adds them up.
    m_counted = known && *known >= 0 && rowsOfOneHeight();
    m_totalsKnown = !m_counted || m_sumKeys.empty();
    m_summedRows = 0;
    m_totalsProgress = progress;
    if (m_counted)
        m_rowCount = *known;
    const int levels = int(m_groups.size());
    m_position = Position{};
    m_position.groupInstance.assign(size_t(levels), -1);
    // Both RowFooters and EndFooters count down from the innermost level.
    m_position.level = levels - 1;
    // A counted source with zero rows, or no first row to read, sends the walk straight to the end
    // footers. A read that failed becomes the error instead.
    if ((m_counted && m_rowCount == 0) || !readRow()) {
        if (!m_source.error().isEmpty()) {
            m_error = QStringLiteral("Falha ao ler os dados do relatório: %1").arg(m_source.error());
            return false;
        }
        m_position.step = Step::EndFooters;
    }
    m_measuring = true;
    m_progress = progress;
    m_targetPage = -1;
    m_stopped = false;
    m_breakPending = false;
    // The first page's checkpoint is the starting position. place() adds one for each later page
    // as it breaks.
    m_checkpoints.push_back(m_position);
    m_pageIndex = 0;
    startPage();
    const bool done = walk();
    m_measuring = false;
    m_progress = {};
    if (!done) {
        m_checkpoints.clear();
        return false;
    }
    m_pageIndex = -1; // the walk stands at the end: any page is laid out from its start
    return true;
}

bool ReportLayout::positionAt(const Position& position)
{
    // A position past the rows needs the last row, because the end footers read it. Rows already
    // passed, or a source whose generation changed, force a rewind.
    const qint64 wanted = position.onRow() ? position.row : m_rowCount - 1;
    const bool inHand = m_positioned && m_source.generation() == m_generation;
    if ((!inHand || m_currentIndex > wanted) && !rewindRows())
        return false;
    // Rows before the one before the wanted one are passed over unread; the
    // two kept are read.
    const qint64 gap = wanted - 2 - m_currentIndex;
    bool ok = true;
    if (gap > 0) {
        ok = m_source.skip(gap);
        m_currentIndex += gap;
    }
    while (ok && m_currentIndex < wanted)
        ok = readRow();
    // A failed skip or read reports through rowsChanged, which always returns false.
    return ok || rowsChanged();
}

std::optional<ReportPage> ReportLayout::page(int index)
{
    if (index < 0 || index >= pageCount())
        return std::nullopt;
    // The report footer, on the last page, shows the sums of every row: the
    // source's sums of them all when it has them, else those before the page
    // are added up first (unless the pages before it were laid out in turn
    // and added them), the page's own as it places them.
    if (!m_totalsKnown && index == pageCount() - 1) {
        // before is the number of rows ahead of the last page: its checkpoint's row, or every row
        // when the page starts after them. The totals come from the source when it can give them,
        // else from rereading those rows. Nothing is done when pages drawn in turn have already
        // summed exactly those rows.
        const Position& start = m_checkpoints[size_t(index)];
        if (const qint64 before = start.onRow() ? start.row : m_rowCount;
            m_summedRows != before && !totalsFromSource() && !addUpTo(before))
            return std::nullopt;
    }
    // The page right after the last one laid out goes on from where it stopped.
    const bool goesOn = m_stopped && m_pageIndex == index - 1 && m_positioned
                        && m_source.generation() == m_generation;
    // Going on needs the last walk to have stopped at the end of page index - 1 on an unchanged
    // source. Otherwise the rows move to the page's checkpoint: showing page 5 after page 2
    // rereads from the start of page 5.
    if (!goesOn) {
        if (!positionAt(m_checkpoints[size_t(index)]))
            return std::nullopt;
        m_position = m_checkpoints[size_t(index)];
    }
    m_breakPending = false;
    // A target page makes place() stop at the next break instead of recording a checkpoint.
    m_targetPage = index;
    m_stopped = false;
    m_pageIndex = index;
    startPage();
    if (!walk() && !m_stopped)
        return std::nullopt;
    // A walk that ran to the end leaves no page to go on from.
    if (!m_stopped)
        m_pageIndex = -1;
    return std::move(m_page);
}

std::optional<LaidOutReport> ReportLayout::run()
{
    // Counts the pages without a progress callback, then lays out every page.
    if (!paginate())
        return std::nullopt;
    return all();
}

bool ReportLayout::rowsOfOneHeight() const
{
    // Rows share one height only with a detail section, no groups, a detail that forces no page
    // breaks, no growing control and no sum outside the report footer. Then page breaks follow
    // from the row count alone.
    if (!m_detail || !m_groups.empty() || m_groupSums || m_pageSums || m_detail->pageBreakBefore
        || m_detail->pageBreakAfter)
        return false;
    for (const ReportSection& section : m_design.sections) {
        for (const ReportControl& control : section.controls) {
            if (control.canGrow || (control.kind == ControlKind::Sum && section.kind != SectionKind::ReportFooter))
                return false;
        }
    }
    return true;
}

// The report's sums of the rows before `rows`, read from the first.
bool ReportLayout::addUpTo(qint64 rows)
{
    if (!rewindRows())
        return false;
    m_stopped = false; // the rows moved: the next page is laid out from its start
    // The totals restart from zero because every row up to rows is read again.
    std::fill(m_totals.begin(), m_totals.end(), 0);
    m_summedRows = 0;
    while (m_currentIndex + 1 < rows) {
        bool ok = readRow();
        if (ok) {
            addRowToSums();
            // Progress is told every 1024 rows, at indexes 1023, 2047 and so on; an answer of
            // false cancels with an error.
            if (m_totalsProgress && (m_currentIndex & 1023) == 1023 && !m_totalsProgress(m_currentIndex + 1)) {
                m_cancelled = true;
                m_error = QStringLiteral("Os totais do relatório não foram somados: a impressão foi cancelada.");
                ok = false;
            }
        } else {
            rowsChanged();
        }
        if (!ok) {
            // Half a sum is none: the next try starts again from the first row.
            std::fill(m_totals.begin(), m_totals.end(), 0);
            return false;
        }
    }
    m_summedRows = rows;
    // The totals are complete once every counted row has been added.
    m_totalsKnown = rows >= m_rowCount;
    return true;
}

// The report's sums of every row, taken by the source without reading them.
bool ReportLayout::totalsFromSource()
{
    const std::optional<std::vector<qint64>> sums = m_source.sumsOfAllRows(m_sumKeys);
    // The source may have ended its reading to ask: the next page is laid
    // out from its start.
    m_positioned = false;
    m_stopped = false;
    // A source that cannot sum, or returns the wrong number of sums, leaves the totals to be added
    // up by reading rows.
    if (!sums || sums->size() != m_sumKeys.size())
        return false;
    m_totals = *sums;
    m_summedRows = m_rowCount;
    m_totalsKnown = true;
    return true;
}

// Back before the first row.
bool ReportLayout::rewindRows()
{
    if (!m_source.rewind()) {
        m_positioned = false;
        m_error = QStringLiteral("Falha ao ler os dados do relatório: %1").arg(m_source.error());
        return false;
    }
    m_positioned = true;
    // Keeping the source's generation lets later calls tell whether the rows in hand still belong
    // to the same reading.
    m_generation = m_source.generation();
    m_currentIndex = -1;
    return true;
}

// Rows read that differ from those counted (or a reading that failed).
bool ReportLayout::rowsChanged()
{
    m_positioned = false;
    // Without a source error, the failure is that the rows read did not match the count taken
    // during pagination.
    const QString why = m_source.error().isEmpty()
                            ? QStringLiteral("as linhas mudaram depois que as páginas foram contadas")
                            : m_source.error();
    m_error = QStringLiteral("Falha ao ler os dados do relatório: %1").arg(why);
    return false;
}

bool ReportLayout::walk()
{
    const int levels = int(m_groups.size());
    Position& p = m_position;
    while (p.step != Step::Done) {
        switch (p.step) {
        case Step::RowFooters:
            // The groups the current row leaves, innermost first.
            if (p.level < 0) {
                p.step = Step::RowHeaders;
                p.level = 0;
                break;
            }
            // Row 0 closes nothing. A later row closes this level's group when its key or an outer
            // key changed. The footer is placed for the previous row, so it shows the group's last
            // values under that group's instance number.
            if (p.row > 0 && startsGroup(p.level)) {
                // Group sums are closed only while measuring; drawing reads the totals stored
                // then.
                if (m_measuring)
                    closeGroupSums(p.level);
                if (!place({m_groups[size_t(p.level)].footer, p.row - 1, p.level, p.groupInstance[size_t(p.level)]}))
                    return false;
            }
            --p.level;
            break;
        case Step::RowHeaders:
            if (p.level >= levels) {
                p.step = Step::Detail;
                break;
            }
            // The header is kept on a page with what must follow it: this row's detail and every
            // inner header. A 300-twip header with a 200-twip inner header and a 250-twip detail
            // needs 750 twips left on the page.
            if (startsGroup(p.level)) {
                // A group header stays on the page of its first row.
                double following = m_detail ? sectionHeight(*m_detail, p.row) : 0;
                for (int inner = p.level + 1; inner < levels; ++inner) {
                    if (const ReportSection* header = m_groups[size_t(inner)].header)
                        following += sectionHeight(*header, p.row);
                }
                if (!place({m_groups[size_t(p.level)].header, p.row, p.level, p.groupInstance[size_t(p.level)] + 1},
                           following))
                    return false;
                // Instances are counted from 0 for each level's first group. The header was placed
                // with the number it is about to take, which matches the order in which closed
                // totals are stored.
                ++p.groupInstance[size_t(p.level)];
            }
            ++p.level;
            break;
        case Step::Detail:
            if (!place({m_detail, p.row}))
                return false;
            // In counted mode while measuring, the remaining rows that fit go onto this page by
            // arithmetic. With 250-twip rows, m_y at 14000 and the bottom at 15000, four more rows
            // fit, the last ending exactly at 15000.
            if (m_measuring && m_counted) {
                // Rows of one height: those that still fit on this page are
                // placed by their number, unread.
                const double height = m_detail->height;
                const double bottom =
                    m_paperHeight - m_design.margins.bottom() - (m_pageFooter ? m_pageFooter->height : 0);
                while (p.row + 1 < m_rowCount && !m_breakPending && m_y + height <= bottom + 0.5) {
                    m_y += height;
                    ++p.row;
                }
            } else if (!m_measuring && !m_totalsKnown && p.row == m_summedRows) {
                addRowToSums();
                m_totalsKnown = ++m_summedRows == m_rowCount;
            } else if (m_measuring) {
                addRowToSums();
                // Measuring tells progress every 256 rows; an answer of false cancels.
                if (m_progress && (p.row & 255) == 255 && !m_progress(p.row + 1)) {
                    m_cancelled = true;
                    return false;
                }
            }
            p.lastRow = p.row;
            // Drawn, the rows must be those counted: no fewer and no more.
            if (m_counted && !m_measuring && (p.row + 1 < m_rowCount) != readRow())
                return rowsChanged();
            // In counted mode, measuring never reads rows; only the row number moves on. When
            // drawing, the row was already read just above.
            if (m_counted ? p.row + 1 < m_rowCount : readRow()) {
                ++p.row;
                p.step = Step::RowFooters;
                p.level = levels - 1;
            } else {
                if (!m_source.error().isEmpty()) {
                    // The next page asked for reads the rows again from the start.
                    m_positioned = false;
                    m_error = QStringLiteral("Falha ao ler os dados do relatório: %1").arg(m_source.error());
                    return false;
                }
                // Measuring learns the row count from where the rows ended.
                if (m_measuring)
                    m_rowCount = p.row + 1;
                p.step = Step::EndFooters;
                p.level = levels - 1;
            }
            break;
        case Step::EndFooters:
            // After the last row, the end footers close every group from the innermost out. When
            // there were no rows, none of them is placed.
            if (p.level < 0 || p.lastRow < 0) {
                p.step = Step::ReportFooter;
                break;
            }
            if (m_measuring)
                closeGroupSums(p.level);
            if (!place({m_groups[size_t(p.level)].footer, p.lastRow, p.level, p.groupInstance[size_t(p.level)]}))
                return false;
            --p.level;
            break;
        case Step::ReportFooter:
            // The report footer reads the last row's fields and the report totals.
            if (!place({m_reportFooter, p.lastRow}))
                return false;
            p.step = Step::Done;
            break;
        case Step::Done: break;
        }
    }
    // Measuring tells progress once more with the full count, and an answer of false still cancels
    // after the walk.
    if (m_measuring && m_progress && !m_progress(m_rowCount)) {
        m_cancelled = true;
        return false;
    }
    // Both modes finish the last page here; place() finishes every other page.
    finishPage();
    return true;
}

bool ReportLayout::place(const Placement& placement, double keepWithNext)
{
    if (!placement.section)
        return true;
    const ReportSection& section = *placement.section;
    const double height = sectionHeight(section, placement.row);
    const double bottom = m_paperHeight - m_design.margins.bottom() - (m_pageFooter ? m_pageFooter->height : 0);
    // Half a twip of tolerance: a section ending at 15000.4 with the bottom at 15000 still fits.
    const bool full = m_y + height + keepWithNext > bottom + 0.5;
    // A page breaks only after it has a body section, so a section taller than the page is placed
    // instead of breaking without end. A pending pageBreakAfter breaks whatever the page holds.
    if (m_breakPending || (m_pageHasBody && (section.pageBreakBefore || full))) {
        finishPage();
        if (m_targetPage >= 0) {
            // The page asked for is complete; the walk stands where the next one starts.
            m_stopped = true;
            return false;
        }
        // The checkpoint holds the position of the section about to be placed, so the next page
        // starts again with that section.
        m_checkpoints.push_back(m_position);
        ++m_pageIndex;
        startPage();
    }
    m_breakPending = false;
    if (!m_measuring)
        draw(placement, m_y, height);
    m_y += height;
    m_pageHasBody = true;
    if (section.pageBreakAfter)
        m_breakPending = true;
    return true;
}

void ReportLayout::startPage()
{
    m_page = ReportPage();
    m_y = m_design.margins.top();
    m_pageHasBody = false;
    // Page sums restart at each page while measuring.
    if (m_measuring && m_pageSums)
        std::fill(m_pageRunning.begin(), m_pageRunning.end(), 0);
    // Page headers read the row about to be placed. Before the first row, -1 makes their fields
    // empty.
    const qint64 nextRow = m_position.onRow() ? m_position.row : -1;
    // The report header appears on the first page only, above the page header. Its pageBreakAfter
    // makes the first body section break to page 2.
    if (m_pageIndex == 0 && m_reportHeader) {
        const double height = sectionHeight(*m_reportHeader, nextRow);
        if (!m_measuring)
            draw({m_reportHeader, nextRow}, m_y, height);
        m_y += height;
        m_pageHasBody = true;
        m_breakPending = m_reportHeader->pageBreakAfter;
    }
    if (m_pageHeader) {
        const double height = sectionHeight(*m_pageHeader, nextRow);
        if (!m_measuring)
            draw({m_pageHeader, nextRow}, m_y, height);
        m_y += height;
    }
}

void ReportLayout::finishPage()
{
    if (m_measuring && m_pageSums)
        m_pageTotals.push_back(m_pageRunning);
    if (!m_pageFooter)
        return;
    // The page footer is pinned to the bottom margin and shows the last detail row placed so far.
    const double height = sectionHeight(*m_pageFooter, m_position.lastRow);
    if (!m_measuring)
        draw({m_pageFooter, m_position.lastRow}, m_paperHeight - m_design.margins.bottom() - height, height);
}

double ReportLayout::sectionHeight(const ReportSection& section, qint64 row) const
{
    double growth = 0;
    for (const ReportControl& control : section.controls) {
        if (!control.canGrow)
            continue;
        // Each growing control's wrapped text is measured, and the section grows by the largest
        // overflow: a 240-twip control whose text needs 600 twips adds 360.
        const double needed = wrappedTextHeight(control, controlText(control, {&section, row}));
        growth = std::max(growth, needed - control.rect.height());
    }
    return section.height + growth;
}

QString ReportLayout::sumText(const ReportControl& control, const Placement& placement) const
{
    const auto found = std::find_if(m_sumOfControl.begin(), m_sumOfControl.end(),
                                    [&](const auto& entry) { return entry.first == &control; });
    qint64 units = 0;
    if (found != m_sumOfControl.end()) {
        const size_t key = size_t(found->second);
        // Group sections read the totals stored for their level and instance, page sections the
        // totals of the current page, and any other section the report totals. Totals not yet
        // stored print as zero.
        switch (placement.section->kind) {
        case SectionKind::GroupHeader:
        case SectionKind::GroupFooter:
            if (placement.groupLevel >= 0 && placement.groupInstance >= 0) {
                const auto& totals = m_groupTotals[size_t(placement.groupLevel)];
                if (size_t(placement.groupInstance) < totals.size())
                    units = totals[size_t(placement.groupInstance)][key];
            }
            break;
        case SectionKind::PageHeader:
        case SectionKind::PageFooter:
            if (m_pageIndex >= 0 && size_t(m_pageIndex) < m_pageTotals.size())
                units = m_pageTotals[size_t(m_pageIndex)][key];
            break;
        default: units = m_totals[key]; break;
        }
    }
    // Units go back to a number here: 12345 units at 2 decimals give 123.45.
    const QVariant total(double(units) / std::pow(10.0, control.sumDecimals));
    return control.format ? control.format(total) : valueAsStored(total);
}

QString ReportLayout::controlText(const ReportControl& control, const Placement& placement) const
{
    switch (control.kind) {
    case ControlKind::Label: {
        QString text = control.text;
        text.replace(QLatin1String("%d"), m_printedAt.date().toString(QStringLiteral("dd/MM/yyyy")));
        text.replace(QLatin1String("%t"), m_printedAt.time().toString(QStringLiteral("HH:mm")));
        // The page number and the page count are filled in only when drawing, because the count
        // needs a finished pagination.
        if (!m_measuring) {
            text.replace(kPageNumber, QString::number(m_pageIndex + 1));
            text.replace(kPageCount, QString::number(pageCount()));
        }
        return text;
    }
    case ControlKind::Field: {
        // The column is looked up by name on each draw, without regard to case.
        const QVariant value = valueAt(placement.row, m_source.columnIndex(control.text));
        return control.format ? control.format(value) : valueAsStored(value);
    }
    case ControlKind::Sum: return sumText(control, placement);
    default: return {};
    }
}

void ReportLayout::draw(const Placement& placement, double top, double height)
{
    const ReportSection& section = *placement.section;
    const QPointF origin(m_design.margins.left(), top);
    for (const ReportControl& control : section.controls) {
        PageItem item;
        item.rect = control.rect.translated(origin);
        item.penWidth = control.penWidth;
        switch (control.kind) {
        case ControlKind::Line: item.kind = PageItem::Kind::Line; break;
        case ControlKind::Box: item.kind = PageItem::Kind::Box; break;
        case ControlKind::Image:
            // An image control without a picture is left off the page.
            if (control.picture.isNull())
                continue;
            item.kind = PageItem::Kind::Picture;
            item.picture = control.picture;
            item.rect = fittedRect(control.picture, item.rect);
            break;
        default:
            item.kind = PageItem::Kind::Text;
            item.text = controlText(control, placement);
            // Cut text is trimmed to the control's designed width before it is placed.
            if (control.cut)
                item.text = cutToFit(item.text, control.font, control.rect.width());
            item.font = control.font;
            item.alignment = control.alignment;
            item.wordWrap = control.wordWrap;
            item.opaque = control.opaque;
            // A growing text's rectangle takes the section's growth, which is height -
            // section.height, and never shrinks below the designed height.
            if (control.canGrow)
                item.rect.setHeight(std::max(control.rect.height(), control.rect.height() + height - section.height));
            break;
        }
        m_page.items.push_back(std::move(item));
    }
}

} // namespace tarvelune
