/*
 * Ties a report design to its rows and sends the laid-out pages to the preview, the printer or a
 * PDF file. Each output path builds its own ReportLayout over the current design and source,
 * stamped with the clock's current time. It counts the pages through paginate and then draws them.
 * Errors go through fail, which emits errorOccurred when something is connected and otherwise
 * shows a dialog. Captions and pictures are written straight into the document's own copy of the
 * design. Names that match no control are collected, and the next output reports them instead of
 * producing pages.
 */
#include "platform/printing/report/ReportDocument.h"

#include "platform/db/Rows.h"
#include "platform/printing/Printer.h"
#include "platform/printing/report/ReportLayout.h"
#include "platform/printing/report/ReportPainter.h"
#include "platform/printing/report/ReportViewer.h"
#include "platform/system/Clock.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QPdfWriter>

namespace tarvelune {

ReportDocument::ReportDocument(ReportDesign design, QObject* parent)
    : QObject(parent), m_design(std::move(design)), m_source(std::make_shared<TableReportSource>(std::make_shared<ReportData>()))
{
}

void ReportDocument::setDataSource(Rows& rows)
{
    setDataSource(ReportData::fromRows(rows));
}

void ReportDocument::setDataSource(const QList<QVariantMap>& records)
{
    setDataSource(ReportData::fromRecords(records));
}

void ReportDocument::setDataSource(ReportData data)
{
    // The data moves into shared ownership, so the source keeps it alive for as long as any layout
    // reads it.
    m_source = std::make_shared<TableReportSource>(std::make_shared<const ReportData>(std::move(data)));
}

void ReportDocument::setDataSource(std::shared_ptr<ReportSource> source)
{
    // A null source falls back to an empty table, which keeps m_source from ever being null.
    m_source = source ? std::move(source) : std::make_shared<TableReportSource>(std::make_shared<ReportData>());
}

bool ReportDocument::setCaption(int section, const QString& control, const QString& caption)
{
    ReportSection* s = m_design.section(section);
    ReportControl* c = s ? s->control(control) : nullptr;
    // Only a Label takes a caption. A missing section, an unknown name or a control of another
    // kind is recorded, for example as "lblEmpresa (seção 2)", and reported on the next output.
    if (!c || c->kind != ControlKind::Label) {
        m_missingControls << QStringLiteral("%1 (seção %2)").arg(control).arg(section);
        return false;
    }
    c->text = caption;
    return true;
}

QString ReportDocument::caption(int section, const QString& control) const
{
    const ReportSection* s = m_design.section(section);
    const ReportControl* c = s ? s->control(control) : nullptr;
    return c ? c->text : QString();
}

bool ReportDocument::setPicture(int section, const QString& control, const QImage& picture)
{
    ReportSection* s = m_design.section(section);
    ReportControl* c = s ? s->control(control) : nullptr;
    if (!c || c->kind != ControlKind::Image) {
        m_missingControls << QStringLiteral("%1 (seção %2)").arg(control).arg(section);
        return false;
    }
    c->picture = picture;
    return true;
}

void ReportDocument::fail(const QString& description)
{
    // A connected errorOccurred takes the error in place of the dialog. The dialog's title is the
    // tag, or the design name when no tag was set.
    if (isSignalConnected(QMetaMethod::fromSignal(&ReportDocument::errorOccurred))) {
        emit errorOccurred(description);
        return;
    }
    dialogs().message(QStringLiteral("Erro ao gerar o relatório - ") + description,
                      m_tag.isEmpty() ? m_design.name : m_tag, DialogIcon::Error);
}

bool ReportDocument::paginate(ReportLayout& pages)
{
    // Unmatched captions or pictures stop any output before pages are counted. A cancelled
    // pagination ends without a message, because the progress callback chose to stop.
    if (!m_missingControls.isEmpty()) {
        fail(QStringLiteral("Controle não encontrado: %1.").arg(m_missingControls.join(QStringLiteral(", "))));
        return false;
    }
    if (!m_tag.isEmpty())
        pages.setTitle(m_tag);
    if (pages.paginate(m_progress))
        return true;
    if (!pages.cancelled())
        fail(pages.error());
    return false;
}

std::optional<LaidOutReport> ReportDocument::layout()
{
    ReportLayout pages(m_design, *m_source, clock().now());
    if (!paginate(pages))
        return std::nullopt;
    // all() needs the full page count first. A failure while laying out the pages is reported
    // here.
    std::optional<LaidOutReport> all = pages.all();
    if (!all)
        fail(pages.error());
    return all;
}

void ReportDocument::show()
{
    ReportLayout pages(m_design, *m_source, clock().now());
    // The preview gets the counted layout and lays pages out as it shows them. On failure,
    // paginate has already reported the error.
    if (paginate(pages))
        reportViewer().show(*this, pages);
}

bool ReportDocument::print(int fromPage, int toPage)
{
    // Every page is laid out before printing starts. The printer's error is passed on only when it
    // left one.
    const std::optional<LaidOutReport> pages = layout();
    if (!pages)
        return false;
    if (printer().printReport(*pages, fromPage, toPage))
        return true;
    if (!printer().lastError().isEmpty())
        fail(printer().lastError());
    return false;
}

bool ReportDocument::writePdf(const QString& path)
{
    ReportLayout pages(m_design, *m_source, clock().now());
    if (!paginate(pages))
        return false;
    if (writeReportPdf(pages, path))
        return true;
    // When the layout gave no error, the message names the file instead, with the path in native
    // separators.
    fail(pages.error().isEmpty() ? QStringLiteral("Não foi possível gravar o arquivo %1.").arg(QDir::toNativeSeparators(path))
                                 : pages.error());
    return false;
}

bool writeReportPdf(ReportPages& pages, const QString& path, const std::function<bool(int done, int count)>& progress)
{
    QPdfWriter writer(path);
    // The writer draws at 1200 dots per inch and carries the layout's title into the file.
    writer.setResolution(1200);
    writer.setTitle(pages.title());
    writer.setCreator(QStringLiteral("Tarvelune"));
    return paintReport(writer, pages, 1, 0, progress);
}

bool writeReportPdf(const LaidOutReport& report, const QString& path)
{
    // Wraps a report that is already laid out in LaidOutPages, so one writer serves both
    // overloads.
    LaidOutPages pages(report);
    return writeReportPdf(pages, path);
}

} // namespace tarvelune
