#pragma once
#include "platform/printing/Printer.h"

#include <QPainter>

#include <functional>
#include <memory>

class QPrinter;

namespace tarvelune {

// The printer object on the system's printers (through CUPS), or on a PDF
// file: when an output file is set, or when the current printer is the "PDF"
// pseudo-printer offered on a machine without printers (the user then chooses
// where the file goes when the document ends).
class QtPrinter final : public Printer {
public:
    using Catalog = std::function<QList<PrinterInfo>()>;

    // The installed printers of the system.
    QtPrinter();
    // Printers from a list of one's own (tests).
    explicit QtPrinter(Catalog catalog);
    ~QtPrinter() override;

    QList<PrinterInfo> printers() const override;
    PrinterInfo current() const override;
    bool selectPrinter(const QString& deviceName) override;

    // Documents go to this PDF file instead of a printer; empty for the printer.
    void setOutputFileName(const QString& path) { m_outputFile = path; }
    const QString& outputFileName() const { return m_outputFile; }

    bool printReport(const LaidOutReport& report, int fromPage = 1, int toPage = 0) override;

    // Points a QPrinter at the output file or the current system printer;
    // for the "PDF" pseudo-printer it is left as a PDF writer without a file.
    void configure(QPrinter& target) const;

    // The system's printers in its order; the "PDF" pseudo-printer when none
    // is installed.
    static QList<PrinterInfo> systemPrinters();
    static PrinterInfo pdfPrinter();

protected:
    void drawText(double x, double y, const QString& text, const QFont& font) override;
    void drawPicture(const QImage& picture, const QRectF& rect) override;
    void startNewPage() override;
    bool finishDocument() override;

private:
    bool isSystemPrinter(const QString& deviceName) const;
    bool ensureStarted();
    QPageLayout currentPageLayout() const;
    // Sends a PDF printer without a file to a temporary one, which the user
    // places when the document ends; returns that file.
    QString useTemporaryPdf(QPrinter& target);
    // The user places the finished PDF (proposed under the document's name)
    // and is told where it went; false when no file was chosen or written.
    bool keepPdf(const QString& temporary, const QString& name);

    Catalog m_catalog;
    PrinterInfo m_current;
    QString m_outputFile;
    std::unique_ptr<QPrinter> m_document;
    QPainter m_painter;
    QString m_pendingPdf;
    bool m_startFailed = false;
};

} // namespace tarvelune
