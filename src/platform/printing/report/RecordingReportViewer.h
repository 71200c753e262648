#pragma once
#include "platform/printing/report/ReportData.h"
#include "platform/printing/report/ReportDesign.h"
#include "platform/printing/report/ReportViewer.h"

#include <QList>

namespace tarvelune {

// The viewer for tests: keeps every document shown (its design with the
// captions set, its tag, its pages and its rows). Installs itself while it lives.
class RecordingReportViewer final : public ReportViewer {
public:
    struct Shown {
        QString name;
        QString tag;
        ReportDesign design;
        LaidOutReport pages;
        ReportData data; // the rows, as the preview exports them

        QString caption(int section, const QString& control) const;
        // The texts of every page, page by page.
        QList<QStringList> pageTexts() const;
    };

    RecordingReportViewer();
    ~RecordingReportViewer() override;

    using ReportViewer::show;
    // Lays every page out and reads the rows whole.
    void show(const ReportDocument& document, ReportPages& pages) override;

    const QList<Shown>& shown() const { return m_shown; }
    void clear() { m_shown.clear(); }

private:
    QList<Shown> m_shown;
};

} // namespace tarvelune
