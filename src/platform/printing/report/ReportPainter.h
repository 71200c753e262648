#pragma once
#include "platform/printing/report/ReportPage.h"

class QPagedPaintDevice;
class QPainter;
class QPaintDevice;

namespace tarvelune {

// Makes one painter unit a twip on the device.
void scalePainterToTwips(QPainter& painter, const QPaintDevice& device);

// Draws one page item on a painter already in twips.
void paintPageItem(QPainter& painter, const PageItem& item);

// Draws pages fromPage..toPage (1-based; 0 = to the end) on a printer, PDF
// writer or preview, from the paper corner. False when the device cannot be
// painted on.
bool paintReport(QPagedPaintDevice& device, const LaidOutReport& report, int fromPage = 1, int toPage = 0);

} // namespace tarvelune
