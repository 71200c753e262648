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

ReportDocument::ReportDocument(ReportDesign design, QObject* parent) : QObject(parent), m_design(std::move(design)) {}

void ReportDocument::setDataSource(Rows& rows)
{
    m_data = ReportData::fromRows(rows);
}

void ReportDocument::setDataSource(const QList<QVariantMap>& records)
{
    m_data = ReportData::fromRecords(records);
}

void ReportDocument::setDataSource(ReportData data)
{
    m_data = std::move(data);
}

bool ReportDocument::setCaption(int section, const QString& control, const QString& caption)
{
    ReportSection* s = m_design.section(section);
    ReportControl* c = s ? s->control(control) : nullptr;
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
    if (isSignalConnected(QMetaMethod::fromSignal(&ReportDocument::errorOccurred))) {
        emit errorOccurred(description);
        return;
    }
    dialogs().message(QStringLiteral("Erro ao gerar o relatório - ") + description,
                      m_tag.isEmpty() ? m_design.name : m_tag, DialogIcon::Error);
}

std::optional<LaidOutReport> ReportDocument::layout()
{
    if (!m_missingControls.isEmpty()) {
        fail(QStringLiteral("Controle não encontrado: %1.").arg(m_missingControls.join(QStringLiteral(", "))));
        return std::nullopt;
    }
    ReportLayout layout(m_design, m_data, clock().now());
    std::optional<LaidOutReport> pages = layout.run();
    if (!pages) {
        fail(layout.error());
        return std::nullopt;
    }
    if (!m_tag.isEmpty())
        pages->title = m_tag;
    return pages;
}

void ReportDocument::show()
{
    if (const std::optional<LaidOutReport> pages = layout())
        reportViewer().show(*this, *pages);
}

bool ReportDocument::print(int fromPage, int toPage)
{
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
    const std::optional<LaidOutReport> pages = layout();
    if (!pages)
        return false;
    if (writeReportPdf(*pages, path))
        return true;
    fail(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(QDir::toNativeSeparators(path)));
    return false;
}

bool writeReportPdf(const LaidOutReport& report, const QString& path)
{
    QPdfWriter writer(path);
    writer.setResolution(1200);
    writer.setTitle(report.title);
    writer.setCreator(QStringLiteral("Tarvelune"));
    return paintReport(writer, report);
}

} // namespace tarvelune
