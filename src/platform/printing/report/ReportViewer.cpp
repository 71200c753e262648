/*
 * Keeps one process-wide viewer: the installed one when there is one, otherwise a static
 * PreviewReportViewer. Its show opens a maximized modal ReportPreview over the active window,
 * titled with the document's tag, or with its name when the tag is empty.
 */
#include "platform/printing/report/ReportViewer.h"

#include "platform/printing/report/ReportDocument.h"
#include "platform/printing/report/ReportPreview.h"

#include <QApplication>

namespace tarvelune {

namespace {

ReportViewer* g_installed = nullptr;

} // namespace

ReportViewer& reportViewer()
{
    // Built on the first call and kept for the life of the program.
    static PreviewReportViewer preview;
    return g_installed ? *g_installed : preview;
}

void installReportViewer(ReportViewer* viewer)
{
    g_installed = viewer;
}

void PreviewReportViewer::show(const ReportDocument& document, ReportPages& pages)
{
    const QString title = document.tag().isEmpty() ? document.name() : document.tag();
    ReportPreview preview(pages, &document.source(), title, QApplication::activeWindow());
    preview.setCsvColumns(csvColumns(document.design(), document.source()));
    preview.setWindowState(preview.windowState() | Qt::WindowMaximized);
    preview.exec();
}

} // namespace tarvelune
