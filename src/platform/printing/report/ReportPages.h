#pragma once
#include "platform/printing/report/ReportPage.h"

#include <optional>

namespace tarvelune {

// The pages of a report as a viewer, a printer or a PDF file asks for them:
// one at a time, in any order, so that a long report is never held whole.
class ReportPages {
public:
    virtual ~ReportPages() = default;

    virtual QString title() const = 0;
    virtual QPageLayout pageLayout() const = 0;
    virtual int pageCount() const = 0;
    // A page (0-based). No value when its rows could not be read again
    // (error() says why).
    virtual std::optional<ReportPage> page(int index) = 0;
    virtual QString error() const { return {}; }

    // Every page, in order; no value after an error.
    std::optional<LaidOutReport> all();
};

// Pages already laid out.
class LaidOutPages final : public ReportPages {
public:
    explicit LaidOutPages(const LaidOutReport& report) : m_report(report) {}

    QString title() const override { return m_report.title; }
    QPageLayout pageLayout() const override { return m_report.pageLayout(); }
    int pageCount() const override { return int(m_report.pages.size()); }
    std::optional<ReportPage> page(int index) override;

private:
    const LaidOutReport& m_report;
};

} // namespace tarvelune
