/*
 * Gathers a report's pages into one LaidOutReport by asking page(i) for each index in order, and
 * serves pages of an already laid-out report by index.
 */
#include "platform/printing/report/ReportPages.h"

namespace tarvelune {

std::optional<LaidOutReport> ReportPages::all()
{
    LaidOutReport report;
    report.title = title();
    const QPageLayout layout = pageLayout();
    report.pageSize = layout.pageSize();
    report.orientation = layout.orientation();
    const int count = pageCount();
    report.pages.reserve(size_t(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        std::optional<ReportPage> p = page(i);
        // One page that cannot be made drops the whole report, including pages already gathered.
        if (!p)
            return std::nullopt;
        report.pages.push_back(std::move(*p));
    }
    return report;
}

std::optional<ReportPage> LaidOutPages::page(int index)
{
    if (index < 0 || index >= pageCount())
        return std::nullopt;
    // Returns a copy, so the stored report is left unchanged.
    return m_report.pages[size_t(index)];
}

} // namespace tarvelune
