/*
 * Test viewer that, on each show, stores the document's name, tag, design, laid-out pages and rows
 * as a Shown. The constructor installs it and the destructor installs null, and Shown's helpers
 * read captions and page texts back.
 */
#include "platform/printing/report/RecordingReportViewer.h"

#include "platform/printing/report/ReportDocument.h"

namespace tarvelune {

RecordingReportViewer::RecordingReportViewer()
{
    installReportViewer(this);
}

RecordingReportViewer::~RecordingReportViewer()
{
    installReportViewer(nullptr);
}

void RecordingReportViewer::show(const ReportDocument& document, ReportPages& pages)
{
    // value_or stores an empty layout when pages.all() gives none. ReportData::read rewinds the
    // source, so the stored rows start from the first row.
    m_shown.append({document.name(), document.tag(), document.design(), pages.all().value_or(LaidOutReport{}),
                    ReportData::read(document.source())});
}

QString RecordingReportViewer::Shown::caption(int section, const QString& control) const
{
    const ReportSection* s = design.section(section);
    const ReportControl* c = s ? s->control(control) : nullptr;
    // Returns an empty string when either the section or the control is missing.
    return c ? c->text : QString();
}

QList<QStringList> RecordingReportViewer::Shown::pageTexts() const
{
    QList<QStringList> result;
    for (const ReportPage& page : pages.pages)
        result << page.texts();
    return result;
}

} // namespace tarvelune
