#pragma once
#include "platform/printing/report/ReportData.h"
#include "platform/printing/report/ReportDesign.h"
#include "platform/printing/report/ReportPages.h"
#include "platform/printing/report/ReportSource.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

class QPagedPaintDevice;

namespace tarvelune {

class ReportLayout;
class Rows;

// One report document: a design, the rows it shows and the captions the
// program sets before showing it. It reports its own errors through
// errorOccurred(description); when nothing is connected it shows
// "Erro ao gerar o relatório - " and the description itself.
//
//     ReportDocument document(salesReportDesign());   // a ReportDesign description
//     Rows rows = db.query({"SELECT ... WHERE NumeroHD = ?", {workstation}});
//     document.setDataSource(rows);
//     document.setCaption(2, "lblEmpresa", companyName);
//     document.setTag(windowTitle());
//     document.show();
class ReportDocument : public QObject {
    Q_OBJECT
public:
    explicit ReportDocument(ReportDesign design, QObject* parent = nullptr);

    const QString& name() const { return m_design.name; }
    const ReportDesign& design() const { return m_design; }

    // Each detail row shows one row of the source.
    void setDataSource(Rows& rows);
    void setDataSource(const QList<QVariantMap>& records);
    void setDataSource(ReportData data);
    // Rows read as the pages are laid out, never held all at once: for
    // reports too long to read whole (a query source runs again as needed).
    void setDataSource(std::shared_ptr<ReportSource> source);
    ReportSource& source() const { return *m_source; }

    // Told the rows read while the pages are counted before the document
    // shows or is written; answering false stops it (nothing is shown).
    void setProgress(std::function<bool(qint64 rowsRead)> progress) { m_progress = std::move(progress); }

    // The caption of a named label in a numbered section. False when there is
    // no such label; showing the document then reports it.
    bool setCaption(int section, const QString& control, const QString& caption);
    QString caption(int section, const QString& control) const;
    // The picture of a named image control; a null picture shows nothing.
    bool setPicture(int section, const QString& control, const QImage& picture);

    // The caption of the window that asked for the document.
    void setTag(const QString& tag) { m_tag = tag; }
    const QString& tag() const { return m_tag; }

    void setOrientation(QPageLayout::Orientation orientation) { m_design.orientation = orientation; }

    // The pages, all of them; no value after an error (already reported).
    std::optional<LaidOutReport> layout();

    // Shows the document in the modal preview, from which the user prints it
    // or saves it as PDF; pages are laid out as the preview shows them.
    void show();
    // Prints pages fromPage..toPage (0 = to the end) straight on the current printer.
    bool print(int fromPage = 1, int toPage = 0);
    bool writePdf(const QString& path);

signals:
    void errorOccurred(const QString& description);

private:
    void fail(const QString& description);
    // Counts the pages; false after an error (reported) or a stop.
    bool paginate(ReportLayout& pages);

    ReportDesign m_design;
    std::shared_ptr<ReportSource> m_source;
    std::function<bool(qint64)> m_progress;
    QString m_tag;
    QStringList m_missingControls;
};

// Writes pages to a PDF file, one after another. False when the file cannot
// be written, a page could not be laid out or `progress` (told the pages
// written and their number) answered false.
bool writeReportPdf(ReportPages& pages, const QString& path,
                    const std::function<bool(int done, int count)>& progress = {});
bool writeReportPdf(const LaidOutReport& report, const QString& path);

} // namespace tarvelune
