#include "shell/mainwindow/ProgramIcon.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace tarvelune {

namespace {

// A rounded tile in the program's blue with a white "T", drawn at each size
// so that it stays sharp from the title bar to the task switcher.
QPixmap desenhar(int lado)
{
    QPixmap pixmap(lado, lado);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath fundo;
    const qreal margem = lado / 16.0;
    fundo.addRoundedRect(QRectF(margem, margem, lado - 2 * margem, lado - 2 * margem), lado / 5.0, lado / 5.0);
    QLinearGradient gradiente(0, 0, 0, lado);
    gradiente.setColorAt(0, QColor(34, 102, 170));
    gradiente.setColorAt(1, QColor(16, 60, 112));
    painter.fillPath(fundo, gradiente);
    QFont fonte(QStringLiteral("DejaVu Sans"));
    fonte.setBold(true);
    fonte.setPixelSize(qRound(lado * 0.7));
    painter.setFont(fonte);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(0, 0, lado, lado), Qt::AlignCenter, QStringLiteral("T"));
    return pixmap;
}

} // namespace

QIcon iconePrograma()
{
    static const QIcon icone = [] {
        QIcon i;
        for (int lado : {16, 24, 32, 48, 64, 128})
            i.addPixmap(desenhar(lado));
        return i;
    }();
    return icone;
}

} // namespace tarvelune
