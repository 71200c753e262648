/*
 * Draws laid-out report pages on any Qt paged device. paintReport sets the device's page layout
 * and opens one painter scaled so that a unit is a twip. For each page in the requested range it
 * asks ReportPages for that page, starts a new device page after the first, and paints the page's
 * items through paintPage and paintPageItem. Callers number pages from 1, while ReportPages is
 * asked with 0-based indexes. Drawing stops at the first page that cannot be laid out, or when the
 * progress callback answers false.
 */
#include "platform/printing/report/ReportPainter.h"

#include "platform/printing/PaperSizes.h"
#include "platform/printing/PrinterFonts.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>

namespace tarvelune {

void scalePainterToTwips(QPainter& painter, const QPaintDevice& device)
{
    // Logical dpi divided by kTwipsPerInch gives device pixels per twip, so an inch of
    // kTwipsPerInch twips becomes 600 pixels on a 600 dpi printer.
    painter.scale(device.logicalDpiX() / kTwipsPerInch, device.logicalDpiY() / kTwipsPerInch);
}

void paintPageItem(QPainter& painter, const PageItem& item)
{
    switch (item.kind) {
    case PageItem::Kind::Text: {
        // Opaque text first blanks its rectangle, covering whatever earlier items in the page drew
        // there.
        if (item.opaque)
            painter.fillRect(item.rect, Qt::white);
        painter.setFont(twipsFont(item.font.name, item.font.size, item.font.bold, item.font.italic, item.font.underline));
        painter.setPen(Qt::black);
        int flags = int(item.alignment);
        // Text with no vertical alignment of its own is pinned to the top of its rectangle.
        if (!(item.alignment & Qt::AlignVertical_Mask))
            flags |= Qt::AlignTop;
        if (item.wordWrap)
            flags |= Qt::TextWordWrap;
        painter.drawText(item.rect, flags, item.text);
        break;
    }
    case PageItem::Kind::Line:
        painter.setPen(QPen(Qt::black, item.penWidth));
        // A line item keeps its two end points as the corners of its rect.
        painter.drawLine(item.rect.topLeft(), item.rect.bottomRight());
        break;
    case PageItem::Kind::Box:
        painter.setPen(QPen(Qt::black, item.penWidth));
        // The brush is cleared so that a box is always an outline, whatever brush the painter came
        // with.
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(item.rect);
        break;
    case PageItem::Kind::Picture:
        // A null picture draws nothing.
        if (!item.picture.isNull())
            painter.drawImage(item.rect, item.picture);
        break;
    }
}

void paintPage(QPainter& painter, const ReportPage& page)
{
    for (const PageItem& item : page.items)
        paintPageItem(painter, item);
}

bool paintReport(QPagedPaintDevice& device, ReportPages& pages, int fromPage, int toPage,
                 const std::function<bool(int done, int count)>& progress)
{
    // Full-page mode puts the painter's origin at the paper corner rather than at the printable
    // area, which is where the items' twip coordinates start.
    if (auto* printer = dynamic_cast<QPrinter*>(&device))
        printer->setFullPage(true);
    device.setPageLayout(pages.pageLayout());

    const int count = pages.pageCount();
    const int first = std::max(1, fromPage);
    // With 10 pages, fromPage 0 and toPage 25 give pages 1..10, and toPage 0 means the last page;
    // when first is past last, no page is drawn.
    const int last = toPage <= 0 ? count : std::min(toPage, count);

    QPainter painter;
    if (!painter.begin(&device))
        return false;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    scalePainterToTwips(painter, device);
    bool laidOut = true;
    for (int number = first; number <= last && laidOut; ++number) {
        const std::optional<ReportPage> page = pages.page(number - 1);
        laidOut = page.has_value();
        if (!laidOut)
            break;
        // begin() already opened the first page, so a new page is started only between pages.
        if (number > first)
            device.newPage();
        paintPage(painter, *page);
        // progress counts within the range: pages 3..5 give (1,3), (2,3), (3,3).
        if (progress && !progress(number - first + 1, last - first + 1))
            laidOut = false;
    }
    // end() runs even after a stop or a failure, so the pages already drawn are finished.
    return painter.end() && laidOut;
}

bool paintReport(QPagedPaintDevice& device, const LaidOutReport& report, int fromPage, int toPage)
{
    // The LaidOutPages wrapper lives only for this call.
    LaidOutPages pages(report);
    return paintReport(device, pages, fromPage, toPage);
}

} // namespace tarvelune
