#pragma once
#include "platform/printing/report/ReportData.h"
#include "platform/printing/report/ReportDesign.h"
#include "platform/printing/report/ReportPage.h"

#include <QDateTime>

#include <optional>

namespace tarvelune {

// Lays a report out on pages: the report header, then on every page the page
// header, group headers and detail rows while they fit above the page footer,
// group footers when their key changes, the report footer after the last row.
// A section never splits across pages.
class ReportLayout {
public:
    ReportLayout(const ReportDesign& design, const ReportData& data, QDateTime printedAt);

    // The pages, or no value with error() saying why (a missing column, a
    // report wider than its paper, rows that could not be read).
    std::optional<LaidOutReport> run();
    const QString& error() const { return m_error; }

private:
    struct Group {
        const ReportSection* header = nullptr;
        const ReportSection* footer = nullptr;
        int column = -1;
    };

    bool check();
    void prepareGroups();
    bool startsGroup(int row, int level) const;
    double sumOf(const QString& column, int decimals, int firstRow, int endRow) const;
    double sectionHeight(const ReportSection& section, int row) const;
    void startPage();
    void finishPage();
    void placeBody(const ReportSection* section, int row, double keepWithNext = 0);
    void draw(const ReportSection& section, int row, double top, double height);
    QString controlText(const ReportControl& control, const ReportSection& section, int row) const;
    void resolvePageNumbers();

    const ReportDesign& m_design;
    const ReportData& m_data;
    QDateTime m_printedAt;
    QString m_error;

    const ReportSection* m_reportHeader = nullptr;
    const ReportSection* m_pageHeader = nullptr;
    const ReportSection* m_detail = nullptr;
    const ReportSection* m_pageFooter = nullptr;
    const ReportSection* m_reportFooter = nullptr;
    std::vector<Group> m_groups;
    // For each group level, the first row of the group each row belongs to.
    std::vector<std::vector<int>> m_groupStart;
    std::vector<std::vector<int>> m_groupEnd;

    LaidOutReport m_out;
    double m_paperHeight = 0;
    double m_y = 0;
    bool m_pageHasBody = false;
    bool m_breakPending = false;
    int m_pageFirstRow = -1;
    int m_pageEndRow = -1;
    int m_lastRow = -1;
    // Label texts that show the page number or count: (page, item).
    std::vector<std::pair<size_t, size_t>> m_numbered;
};

} // namespace tarvelune
