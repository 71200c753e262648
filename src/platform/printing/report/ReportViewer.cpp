#include "platform/printing/report/ReportViewer.h"

#include "platform/printing/Printer.h"
#include "platform/printing/QtPrinter.h"
#include "platform/printing/report/ReportCsv.h"
#include "platform/printing/report/ReportDocument.h"
#include "platform/printing/report/ReportPainter.h"
#include "platform/ui/Dialogs.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <QToolBar>

namespace tarvelune {

namespace {

ReportViewer* g_installed = nullptr;

void savePdf(const LaidOutReport& pages, const QString& title)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString path = dialogs().saveFileName(QStringLiteral("Salvar PDF"), folder, QStringLiteral("Arquivos PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        path += QLatin1String(".pdf");
    if (!writeReportPdf(pages, path))
        dialogs().message(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(QDir::toNativeSeparators(path)),
                          title, DialogIcon::Error);
}

// The rows of the document as a spreadsheet file, wherever the user chooses.
void exportCsv(const ReportData& data, const QString& title)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString path = dialogs().saveFileName(QStringLiteral("Exportar CSV"), folder, QStringLiteral("Arquivos CSV (*.csv)"));
    if (path.isEmpty())
        return;
    if (!path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive))
        path += QLatin1String(".csv");
    if (!writeReportCsv(data, path))
        dialogs().message(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(QDir::toNativeSeparators(path)),
                          title, DialogIcon::Error);
}

} // namespace

ReportViewer& reportViewer()
{
    static PreviewReportViewer preview;
    return g_installed ? *g_installed : preview;
}

void installReportViewer(ReportViewer* viewer)
{
    g_installed = viewer;
}

void PreviewReportViewer::show(const ReportDocument& document, const LaidOutReport& pages)
{
    QPrinter target(QPrinter::HighResolution);
    if (auto* system = dynamic_cast<QtPrinter*>(&printer()))
        system->configure(target);
    target.setDocName(pages.title);
    target.setFullPage(true);
    target.setPageLayout(pages.pageLayout());

    const QString title = document.tag().isEmpty() ? document.name() : document.tag();
    QPrintPreviewDialog preview(&target, QApplication::activeWindow());
    preview.setWindowTitle(title);
    preview.setWindowState(preview.windowState() | Qt::WindowMaximized);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&pages](QPrinter* device) { paintReport(*device, pages); });
    if (auto* toolBar = preview.findChild<QToolBar*>()) {
        QAction* save = toolBar->addAction(QStringLiteral("Salvar PDF"));
        save->setObjectName(QStringLiteral("actSalvarPdf"));
        QObject::connect(save, &QAction::triggered, &preview, [&pages, title] { savePdf(pages, title); });
        QAction* csv = toolBar->addAction(QStringLiteral("Exportar CSV"));
        csv->setObjectName(QStringLiteral("actExportarCsv"));
        const ReportData& data = document.data();
        QObject::connect(csv, &QAction::triggered, &preview, [&data, title] { exportCsv(data, title); });
    }
    preview.exec();
}

} // namespace tarvelune
