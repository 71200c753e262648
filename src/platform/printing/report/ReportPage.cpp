#include "platform/printing/report/ReportPage.h"

namespace tarvelune {

QStringList ReportPage::texts() const
{
    QStringList result;
    for (const PageItem& item : items) {
        if (item.kind == PageItem::Kind::Text)
            result << item.text;
    }
    return result;
}

QPageLayout LaidOutReport::pageLayout() const
{
    // Items are placed from the paper corner, so the device keeps no margins.
    return QPageLayout(pageSize, orientation, QMarginsF(0, 0, 0, 0));
}

} // namespace tarvelune
