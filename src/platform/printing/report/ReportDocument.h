#pragma once
#include "platform/printing/report/ReportData.h"
#include "platform/printing/report/ReportDesign.h"
#include "platform/printing/report/ReportPage.h"

#include <QObject>

#include <optional>

class QPagedPaintDevice;

namespace tarvelune {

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
    const ReportData& data() const { return m_data; }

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

    // The pages; no value after an error (already reported).
    std::optional<LaidOutReport> layout();

    // Shows the document in the modal preview, from which the user prints it
    // or saves it as PDF.
    void show();
    // Prints pages fromPage..toPage (0 = to the end) straight on the current printer.
    bool print(int fromPage = 1, int toPage = 0);
    bool writePdf(const QString& path);

signals:
    void errorOccurred(const QString& description);

private:
    void fail(const QString& description);

    ReportDesign m_design;
    ReportData m_data;
    QString m_tag;
    QStringList m_missingControls;
};

// Writes laid-out pages to a PDF file. False when the file cannot be written.
bool writeReportPdf(const LaidOutReport& report, const QString& path);

} // namespace tarvelune
