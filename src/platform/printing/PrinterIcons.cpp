/*
 * Paints the printer list's icons with QPainter: the same printer drawing for every key, plus a
 * green tick badge for the "Default" key.
 */
#include "platform/printing/PrinterIcons.h"

#include <QPainter>
#include <QPixmap>

namespace tarvelune {

namespace {

// A small printer drawn in a 32-unit square; the current one carries a tick.
QPixmap drawPrinter(int size, bool isDefault)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawing coordinates stay in the 32-unit square; at 16 pixels everything is drawn at half
    // scale.
    p.scale(size / 32.0, size / 32.0);
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 3, 14, 10));            // paper in
    p.setBrush(QColor(170, 175, 185));
    p.drawRoundedRect(QRectF(3, 12, 26, 12), 2, 2); // body
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 20, 14, 9));            // paper out
    if (isDefault) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 150, 60));
        // The badge covers the lower-right corner, from 18 to 32 on both axes.
        p.drawEllipse(QRectF(18, 16, 14, 14));
        p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(21.5, 23), QPointF(24.5, 26), QPointF(29, 19.5)}));
    }
    return pixmap;
}

} // namespace

QIcon printerIcon(const QString& key)
{
    const bool isDefault = key == QLatin1String("Default");
    QIcon icon;
    // Three sizes give the icon a pixmap at each of the 16 and 32 pixel sizes the list uses; any
    // key but "Default" gets the plain printer.
    for (int size : {16, 32, 48})
        icon.addPixmap(drawPrinter(size, isDefault));
    return icon;
}

} // namespace tarvelune
