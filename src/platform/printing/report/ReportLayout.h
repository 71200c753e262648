#pragma once
#include "platform/printing/report/ReportData.h"
#include "platform/printing/report/ReportDesign.h"
#include "platform/printing/report/ReportPages.h"
#include "platform/printing/report/ReportSource.h"

#include <QDateTime>

#include <functional>
#include <memory>
#include <optional>

namespace tarvelune {

// Lays a report out on pages: the report header, then on every page the page
// header, group headers and detail rows while they fit above the page footer,
// group footers when their key changes, the report footer after the last row.
// A section never splits across pages.
//
// The rows are read forward, two at a time: paginate() reads them all once
// to find where each page starts and to add up every sum; page(n) then lays
// page n out from its first row (and goes straight on when page n - 1 was the
// last one laid out), so that pages are made as they are looked at and a
// report of any length takes the memory of one page.
//
// When the source knows how many rows it has and every row takes the same
// height (no groups, nothing that grows, sums only in the report footer),
// paginate() finds where each page starts from that number without reading
// the rows, and the sums are added up when the last page is first laid out
// (by the source, when it can add up every row without handing them over;
// else from the rows): the first page of a million rows shows as soon as its
// rows are read.
class ReportLayout final : public ReportPages {
public:
    ReportLayout(const ReportDesign& design, ReportSource& source, QDateTime printedAt);
    // Rows held in memory, which must outlive the layout.
    ReportLayout(const ReportDesign& design, const ReportData& data, QDateTime printedAt);
    ~ReportLayout() override;

    // Reads every row once. False when the rows could not be read or the
    // design does not fit them (error() says why), or when `progress`, told
    // the rows read so far, answered false (cancelled()).
    bool paginate(const std::function<bool(qint64 rowsRead)>& progress = {});
    bool cancelled() const { return m_cancelled; }
    // The rows read by paginate().
    qint64 rowCount() const { return m_rowCount; }

    void setTitle(const QString& title) { m_title = title; }
    QString title() const override { return m_title; }
    QPageLayout pageLayout() const override;
    int pageCount() const override { return int(m_checkpoints.size()); }
    std::optional<ReportPage> page(int index) override;
    QString error() const override { return m_error; }

    // Paginates and lays every page out, or no value with error() saying why
    // (a missing column, a report wider than its paper, rows that could not
    // be read).
    std::optional<LaidOutReport> run();

private:
    // Where the walk over the rows stands: before one placement.
    enum class Step { RowFooters, RowHeaders, Detail, EndFooters, ReportFooter, Done };
    struct Position {
        qint64 row = 0; // the row being placed (RowFooters .. Detail)
        Step step = Step::RowFooters;
        int level = 0;
        qint64 lastRow = -1; // the last row whose detail was placed
        std::vector<int> groupInstance; // per group level, the ordinal of the group open

        // Before a placement of `row` (not yet at the end of the rows).
        bool onRow() const { return step == Step::RowFooters || step == Step::RowHeaders || step == Step::Detail; }
    };
    struct Group {
        const ReportSection* header = nullptr;
        const ReportSection* footer = nullptr;
        int column = -1;
    };
    // The sum a control shows: the group instance it belongs to, when in a group section.
    struct Placement {
        const ReportSection* section = nullptr;
        qint64 row = -1;
        int groupLevel = -1;
        int groupInstance = -1;
    };

    bool check();
    void prepare();
    bool rowsOfOneHeight() const;
    bool addUpTo(qint64 rows);
    bool totalsFromSource();
    bool rewindRows();
    bool rowsChanged();
    bool readRow();
    bool positionAt(const Position& position);
    QVariant valueAt(qint64 row, int column) const;
    bool startsGroup(int level) const;
    void addRowToSums();
    void closeGroupSums(int level);

    bool walk();
    bool place(const Placement& placement, double keepWithNext = 0);
    void startPage();
    void finishPage();
    double sectionHeight(const ReportSection& section, qint64 row) const;
    void draw(const Placement& placement, double top, double height);
    QString controlText(const ReportControl& control, const Placement& placement) const;
    QString sumText(const ReportControl& control, const Placement& placement) const;

    const ReportDesign& m_design;
    std::unique_ptr<ReportSource> m_ownedSource;
    ReportSource& m_source;
    QDateTime m_printedAt;
    QString m_title;
    QString m_error;
    bool m_cancelled = false;

    const ReportSection* m_reportHeader = nullptr;
    const ReportSection* m_pageHeader = nullptr;
    const ReportSection* m_detail = nullptr;
    const ReportSection* m_pageFooter = nullptr;
    const ReportSection* m_reportFooter = nullptr;
    std::vector<Group> m_groups;
    double m_paperHeight = 0;

    // The rows in hand: the current one and the one before it.
    std::vector<int> m_usedColumns;
    QVariantList m_current;
    QVariantList m_previous;
    qint64 m_currentIndex = -1;
    quint64 m_generation = 0;
    bool m_positioned = false;
    qint64 m_rowCount = 0;

    // Sums: each distinct (column, decimals) is added once per row, in whole
    // units of its decimals; the report's, each group's and each page's.
    using SumKey = ReportSource::ColumnSum;
    std::vector<SumKey> m_sumKeys;
    std::vector<std::pair<const ReportControl*, int>> m_sumOfControl;
    bool m_groupSums = false;
    bool m_pageSums = false;
    std::vector<qint64> m_totals;
    std::vector<std::vector<qint64>> m_groupRunning;              // per level
    std::vector<std::vector<std::vector<qint64>>> m_groupTotals;  // per level, per instance
    std::vector<qint64> m_pageRunning;
    std::vector<std::vector<qint64>> m_pageTotals;                // per page

    // The walk: where each page starts, and the page being made.
    std::vector<Position> m_checkpoints;
    Position m_position;
    bool m_measuring = false;
    int m_pageIndex = -1;
    int m_targetPage = -1;
    bool m_stopped = false;
    ReportPage m_page;
    double m_y = 0;
    bool m_pageHasBody = false;
    bool m_breakPending = false;
    std::function<bool(qint64)> m_progress;

    // Pages counted from the number of rows; the report's sums not added up
    // yet, but for the first m_summedRows rows.
    bool m_counted = false;
    bool m_totalsKnown = true;
    qint64 m_summedRows = 0;
    std::function<bool(qint64)> m_totalsProgress;
};

} // namespace tarvelune
