#pragma once
#include "platform/printing/report/ReportPage.h"

namespace tarvelune {

class ReportDocument;

// Where shown documents go: the modal print preview on the desktop; tests
// install a RecordingReportViewer.
class ReportViewer {
public:
    virtual ~ReportViewer() = default;
    virtual void show(const ReportDocument& document, const LaidOutReport& pages) = 0;
};

ReportViewer& reportViewer();
// Installs a viewer (not owned); nullptr goes back to the print preview.
void installReportViewer(ReportViewer* viewer);

// The modal print preview: the user prints on the chosen printer, saves a PDF
// or exports the document's rows as CSV (actSalvarPdf, actExportarCsv).
class PreviewReportViewer final : public ReportViewer {
public:
    void show(const ReportDocument& document, const LaidOutReport& pages) override;
};

} // namespace tarvelune
