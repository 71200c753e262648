/*
 * Maps the printer object's paper codes to page sizes, and converts page sizes to twips by way of
 * millimetres.
 */
#include "platform/printing/PaperSizes.h"

namespace tarvelune {

QPageSize pageSizeForCode(int code, double widthTwips, double heightTwips)
{
    switch (code) {
    case paper::Letter: return QPageSize(QPageSize::Letter);
    case paper::Legal: return QPageSize(QPageSize::Legal);
    case paper::Executive: return QPageSize(QPageSize::Executive);
    case paper::A3: return QPageSize(QPageSize::A3);
    case paper::A4: return QPageSize(QPageSize::A4);
    case paper::A5: return QPageSize(QPageSize::A5);
    case paper::UserDefined:
        // Twips become millimetres at about 56.69 per millimetre; ExactMatch keeps the size as
        // given rather than snapping it to a nearby standard size.
        if (widthTwips > 0 && heightTwips > 0)
            return QPageSize(QSizeF(widthTwips / kTwipsPerMillimetre, heightTwips / kTwipsPerMillimetre),
                             QPageSize::Millimeter, QStringLiteral("Personalizado"), QPageSize::ExactMatch);
        return {};
    default: return {};
    }
}

QSizeF sizeInTwips(const QPageSize& size)
{
    // A4 comes back as 210 × 297 mm, which is about 11906 × 16838 twips.
    const QSizeF mm = size.size(QPageSize::Millimeter);
    return {mm.width() * kTwipsPerMillimetre, mm.height() * kTwipsPerMillimetre};
}

} // namespace tarvelune
