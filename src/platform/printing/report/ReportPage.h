#pragma once
#include "platform/printing/report/ReportFont.h"

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QStringList>

#include <vector>

namespace tarvelune {

// One thing drawn on a laid-out page; positions in twips from the paper corner.
struct PageItem {
    enum class Kind { Text, Line, Box, Picture };

    Kind kind = Kind::Text;
    // A line runs from the rectangle's top-left to its bottom-right corner.
    QRectF rect;
    QString text;
    ReportFont font;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool wordWrap = false;
    bool opaque = false;
    QImage picture;
    double penWidth = 15;
};

struct ReportPage {
    std::vector<PageItem> items;

    // The texts of the page in drawing order.
    QStringList texts() const;
};

// A report ready to draw: every page with its items.
struct LaidOutReport {
    QString title;
    QPageSize pageSize{QPageSize::A4};
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    std::vector<ReportPage> pages;

    QPageLayout pageLayout() const;
};

} // namespace tarvelune
