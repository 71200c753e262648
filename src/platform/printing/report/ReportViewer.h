#pragma once
#include "platform/printing/report/ReportPages.h"

namespace tarvelune {

class ReportDocument;

// Where shown documents go: the modal print preview on the desktop; tests
// install a RecordingReportViewer.
class ReportViewer {
public:
    virtual ~ReportViewer() = default;
    // The pages are laid out as the viewer asks for them.
    virtual void show(const ReportDocument& document, ReportPages& pages) = 0;
    void show(const ReportDocument& document, const LaidOutReport& report)
    {
        LaidOutPages pages(report);
        show(document, pages);
    }
};

ReportViewer& reportViewer();
// Installs a viewer (not owned); nullptr goes back to the print preview.
void installReportViewer(ReportViewer* viewer);

// The modal print preview (ReportPreview): the user pages through the
// document, prints it on the chosen printer, saves a PDF or exports the
// document's rows as CSV.
class PreviewReportViewer final : public ReportViewer {
public:
    using ReportViewer::show;
    void show(const ReportDocument& document, ReportPages& pages) override;
};

} // namespace tarvelune
