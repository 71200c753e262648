#pragma once
#include "platform/printing/report/ReportPages.h"

#include <functional>

class QPagedPaintDevice;
class QPainter;
class QPaintDevice;

namespace tarvelune {

// Makes one painter unit a twip on the device.
void scalePainterToTwips(QPainter& painter, const QPaintDevice& device);

// Draws one page item on a painter already in twips.
void paintPageItem(QPainter& painter, const PageItem& item);

// Draws pages fromPage..toPage (1-based; 0 = to the end) on a printer, PDF
// writer or preview, from the paper corner, laying each out as it goes.
// `progress` is told each page drawn and the number to draw; answering false
// stops there. False when the device cannot be painted on, a page could not
// be laid out or the drawing was stopped.
bool paintReport(QPagedPaintDevice& device, ReportPages& pages, int fromPage = 1, int toPage = 0,
                 const std::function<bool(int done, int count)>& progress = {});
bool paintReport(QPagedPaintDevice& device, const LaidOutReport& report, int fromPage = 1, int toPage = 0);

// Draws one page on a painter already in twips, over a white paper.
void paintPage(QPainter& painter, const ReportPage& page);

} // namespace tarvelune
