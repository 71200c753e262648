/*
 * Paints an edition's picture in memory: a diagonal colour gradient, the brand name, and the given
 * title below it.
 */
#include "shell/startup/SplashArt.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>

namespace tarvelune {

QPixmap desenharEdicao(const QString& titulo, const QColor& cor)
{
    const QSize tamanho = kTamanhoEdicao;
    QPixmap imagem(tamanho);
    imagem.fill(Qt::white);
    QPainter pintor(&imagem);
    pintor.setRenderHint(QPainter::Antialiasing);

    // The gradient runs from the top-left corner to the bottom-right, from a lighter to a darker
    // shade of the colour.
    QLinearGradient faixa(0, 0, tamanho.width(), tamanho.height());
    faixa.setColorAt(0, cor.lighter(150));
    faixa.setColorAt(1, cor.darker(130));
    pintor.fillRect(imagem.rect(), faixa);

    QFont marca = pintor.font();
    marca.setPointSize(30);
    marca.setBold(true);
    pintor.setFont(marca);
    pintor.setPen(Qt::white);
    // The brand sits centred in a 70-pixel band starting 30 pixels down.
    pintor.drawText(QRect(0, 30, tamanho.width(), 70), Qt::AlignCenter, QStringLiteral("Zelvarin"));

    QFont subtitulo = pintor.font();
    subtitulo.setPointSize(14);
    subtitulo.setBold(false);
    pintor.setFont(subtitulo);
    // The title wraps within 10-pixel side margins, in a band from 110 to 170 pixels, inside the
    // 200-pixel height.
    pintor.drawText(QRect(10, 110, tamanho.width() - 20, 60), Qt::AlignCenter | Qt::TextWordWrap, titulo);
    return imagem;
}

} // namespace tarvelune
