/*
 * Implements the printer object on QPrinter. A document starts on demand: the first drawText,
 * drawPicture or startNewPage opens a QPrinter and a painter scaled to twips, and finishDocument
 * closes them. Output goes to the set output file, to the current system printer, or, for a
 * printer outside the system's list, to a temporary PDF. keepPdf copies that PDF to a place the
 * user picks when the document ends. printReport prints with its own short-lived QPrinter and
 * leaves any open document alone.
 */
#include "platform/printing/QtPrinter.h"

#include "platform/printing/DocumentFile.h"
#include "platform/printing/PaperSizes.h"
#include "platform/printing/report/ReportPainter.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QUuid>

namespace tarvelune {

namespace {

PrinterInfo initialPrinter(const QList<PrinterInfo>& list)
{
    // Prefers the system's default printer; otherwise the first one listed, or an empty entry when
    // the list is empty.
    const QString systemDefault = QPrinterInfo::defaultPrinterName();
    for (const PrinterInfo& info : list) {
        if (info.deviceName == systemDefault)
            return info;
    }
    return list.isEmpty() ? PrinterInfo{} : list.first();
}

} // namespace

QtPrinter::QtPrinter() : QtPrinter(&QtPrinter::systemPrinters) {}

QtPrinter::QtPrinter(Catalog catalog) : m_catalog(std::move(catalog))
{
    // The catalog is asked again on every printers() call, but the current printer is chosen only
    // here and by selectPrinter.
    m_current = initialPrinter(printers());
}

QtPrinter::~QtPrinter()
{
    // A document still open when the program ends is sent as it stands.
    if (m_painter.isActive())
        m_painter.end();
    // The QPrinter is destroyed only after the painter has ended; a pending temporary PDF is then
    // deleted without being offered to the user.
    m_document.reset();
    if (!m_pendingPdf.isEmpty())
        QFile::remove(m_pendingPdf);
}

QList<PrinterInfo> QtPrinter::systemPrinters()
{
    QList<PrinterInfo> list;
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters())
        list.append({info.printerName(), info.makeAndModel()});
    if (list.isEmpty())
        list.append(pdfPrinter());
    return list;
}

PrinterInfo QtPrinter::pdfPrinter()
{
    return {QStringLiteral("PDF"), QStringLiteral("Arquivo PDF")};
}

QList<PrinterInfo> QtPrinter::printers() const
{
    return m_catalog();
}

PrinterInfo QtPrinter::current() const
{
    return m_current;
}

bool QtPrinter::selectPrinter(const QString& deviceName)
{
    for (const PrinterInfo& info : printers()) {
        if (info.deviceName == deviceName) {
            m_current = info;
            return true;
        }
    }
    // An unknown name leaves the current printer unchanged.
    return false;
}

bool QtPrinter::isSystemPrinter(const QString& deviceName) const
{
    // Names not in the system's current list fall to the bare PDF branch in configure.
    return !deviceName.isEmpty() && QPrinterInfo::availablePrinterNames().contains(deviceName);
}

void QtPrinter::configure(QPrinter& target) const
{
    // An output file takes precedence over any printer selection.
    if (!m_outputFile.isEmpty()) {
        target.setOutputFormat(QPrinter::PdfFormat);
        target.setOutputFileName(m_outputFile);
    } else if (isSystemPrinter(m_current.deviceName)) {
        target.setOutputFormat(QPrinter::NativeFormat);
        target.setPrinterName(m_current.deviceName);
    } else {
        target.setOutputFormat(QPrinter::PdfFormat);
    }
    target.setDocName(QStringLiteral("Tarvelune"));
    target.setCreator(QStringLiteral("Tarvelune"));
}

QString QtPrinter::useTemporaryPdf(QPrinter& target)
{
    // Only a PDF writer with no file needs one; the empty return tells callers that nothing is
    // pending.
    if (target.outputFormat() != QPrinter::PdfFormat || !target.outputFileName().isEmpty())
        return {};
    // A random UUID keeps concurrent documents from sharing one file.
    const QString path = QDir(QDir::tempPath())
                             .filePath(QStringLiteral("tarvelune-%1.pdf").arg(QUuid::createUuid().toString(QUuid::Id128)));
    target.setOutputFileName(path);
    return path;
}

// The user chooses where the PDF of the pseudo-printer goes; no choice drops it.
bool QtPrinter::keepPdf(const QString& temporary, const QString& name)
{
    const QString target = chooseDocumentFile(QStringLiteral("Salvar PDF"), QStringLiteral("Arquivos PDF (*.pdf)"),
                                              QStringLiteral(".pdf"), name);
    bool kept = false; // cancelled: no error to show
    if (!target.isEmpty()) {
        // QFile::copy does not overwrite, so the file the user chose is removed first.
        QFile::remove(target);
        kept = QFile::copy(temporary, target);
        if (kept)
            dialogs().message(fileSavedText(target), name.isEmpty() ? QStringLiteral("Salvar PDF") : name,
                              DialogIcon::Information);
        else
            setLastError(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(QDir::toNativeSeparators(target)));
    }
    // The temporary file is deleted whatever the outcome.
    QFile::remove(temporary);
    return kept;
}

QPageLayout QtPrinter::currentPageLayout() const
{
    QPageSize size = pageSizeForCode(paperSize(), pageWidth(), pageHeight());
    if (!size.isValid())
        size = QPageSize(QPageSize::A4);
    // Zero margins, together with full-page mode, put twip (0, 0) at the paper's corner.
    return QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

bool QtPrinter::ensureStarted()
{
    if (m_painter.isActive())
        return true;
    m_document = std::make_unique<QPrinter>(QPrinter::HighResolution);
    configure(*m_document);
    if (!documentName().isEmpty())
        m_document->setDocName(documentName());
    m_pendingPdf = useTemporaryPdf(*m_document);
    m_document->setFullPage(true);
    m_document->setPageLayout(currentPageLayout());
    // On failure, everything already started is undone and m_startFailed records it, so endDoc
    // reports false even though later drawing calls quietly do nothing.
    if (!m_painter.begin(m_document.get())) {
        setLastError(QStringLiteral("Não foi possível iniciar a impressão em %1.").arg(m_current.deviceName));
        m_document.reset();
        if (!m_pendingPdf.isEmpty())
            QFile::remove(std::exchange(m_pendingPdf, QString()));
        m_startFailed = true;
        return false;
    }
    // A successful start clears any error left by an earlier document.
    setLastError({});
    scalePainterToTwips(m_painter, *m_document);
    return true;
}

void QtPrinter::drawText(double x, double y, const QString& text, const QFont& font)
{
    if (!ensureStarted())
        return;
    m_painter.setFont(font);
    m_painter.setPen(Qt::black);
    // QPainter draws at the baseline, so the ascent is added to put the text's top at y; with an
    // ascent of 180 twips, y = 1000 draws on baseline 1180.
    m_painter.drawText(QPointF(x, y + QFontMetricsF(font).ascent()), text);
}

void QtPrinter::drawPicture(const QImage& picture, const QRectF& rect)
{
    if (!ensureStarted())
        return;
    m_painter.drawImage(rect, picture);
}

void QtPrinter::startNewPage()
{
    if (!ensureStarted())
        return;
    // A paper change takes effect from the new page on.
    m_document->setPageLayout(currentPageLayout());
    m_document->newPage();
}

bool QtPrinter::finishDocument()
{
    // A failed start is reported once: std::exchange clears the flag for the next document.
    if (!m_painter.isActive()) {
        // Nothing was printed, or the start failed (its error stays).
        return !std::exchange(m_startFailed, false);
    }
    bool done = m_painter.end();
    m_document.reset();
    if (!done)
        setLastError(QStringLiteral("Falha ao enviar o documento para %1.").arg(m_current.deviceName));
    if (!m_pendingPdf.isEmpty()) {
        const QString pending = std::exchange(m_pendingPdf, QString());
        // A failed print still has its temporary PDF deleted, and no save dialog is shown.
        done = done ? keepPdf(pending, documentName()) : (QFile::remove(pending), false);
    }
    return done;
}

bool QtPrinter::printReport(const LaidOutReport& report, int fromPage, int toPage)
{
    setLastError({});
    QPrinter target(QPrinter::HighResolution);
    configure(target);
    const QString pending = useTemporaryPdf(target);
    target.setDocName(report.title.isEmpty() ? QStringLiteral("Tarvelune") : report.title);
    if (!paintReport(target, report, fromPage, toPage)) {
        setLastError(QStringLiteral("Não foi possível imprimir em %1.").arg(m_current.deviceName));
        if (!pending.isEmpty())
            QFile::remove(pending);
        return false;
    }
    // For a printer this is success; for the pseudo-printer it also depends on the user keeping
    // the file.
    return pending.isEmpty() || keepPdf(pending, report.title);
}

} // namespace tarvelune
