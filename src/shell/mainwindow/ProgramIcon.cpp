#include "shell/mainwindow/ProgramIcon.h"

#include <QFont>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>
#include <utility>
#include <vector>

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

// The tile drawn at a size only when something asks for it (a window's
// title bar, the task switcher): the program's start draws none.
class MotorIcone final : public QIconEngine {
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const int lado = std::max(1, std::min(size.width(), size.height()));
        for (const auto& [feito, imagem] : m_feitos)
            if (feito == lado)
                return imagem;
        m_feitos.emplace_back(lado, desenhar(lado));
        return m_feitos.back().second;
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> tamanhos;
        for (int lado : {16, 24, 32, 48, 64, 128})
            tamanhos << QSize(lado, lado);
        return tamanhos;
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const int lado = std::max(1, std::min(size.width(), size.height()));
        return QSize(lado, lado);
    }

    QIconEngine* clone() const override { return new MotorIcone(*this); }

private:
    std::vector<std::pair<int, QPixmap>> m_feitos;
};

} // namespace

QIcon iconePrograma()
{
    static const QIcon icone(new MotorIcone);
    return icone;
}

} // namespace tarvelune
