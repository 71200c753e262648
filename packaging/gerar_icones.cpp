// Draws the program's icon at the usual sizes of the hicolor theme:
// gerar_icones FOLDER writes FOLDER/NxN/apps/tarvelune.png.
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace {

// The drawing is made on a 256-unit square and scaled.
QImage icone(int tamanho)
{
    // Premultiplied ARGB with a transparent fill keeps the corners outside the rounded square
    // clear.
    QImage imagem(tamanho, tamanho, QImage::Format_ARGB32_Premultiplied);
    imagem.fill(Qt::transparent);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    // Coordinates below are on the 256-unit square; at 16 pixels the factor is 0.0625, at 256 it
    // is 1.
    p.scale(tamanho / 256.0, tamanho / 256.0);

    QLinearGradient fundo(0, 0, 0, 256);
    fundo.setColorAt(0, QColor(0x2a, 0x6f, 0xb5));
    fundo.setColorAt(1, QColor(0x1a, 0x45, 0x7a));
    p.setPen(Qt::NoPen);
    p.setBrush(fundo);
    // A margin of 8 on each side and a corner radius of 44, both scaled with the size.
    p.drawRoundedRect(QRectF(8, 8, 240, 240), 44, 44);

    // A sheet with lines: the registers and documents.
    p.setBrush(QColor(0xfa, 0xfa, 0xf5));
    QPainterPath folha;
    // The sheet's top-right corner is cut from (160, 40) to (198, 78); the triangle drawn next
    // fills that cut as the fold.
    folha.moveTo(58, 40);
    folha.lineTo(160, 40);
    folha.lineTo(198, 78);
    folha.lineTo(198, 216);
    folha.lineTo(58, 216);
    folha.closeSubpath();
    p.drawPath(folha);
    p.setBrush(QColor(0xc9, 0xd6, 0xe6));
    QPainterPath dobra;
    dobra.moveTo(160, 40);
    dobra.lineTo(160, 78);
    dobra.lineTo(198, 78);
    dobra.closeSubpath();
    p.drawPath(dobra);
    p.setBrush(QColor(0x9a, 0xab, 0xc0));
    for (int linha = 0; linha < 4; ++linha)
        p.drawRoundedRect(QRectF(78, 96 + linha * 22, linha % 2 ? 70 : 100, 10), 5, 5);

    // A rising line: the sales.
    QPen traco(QColor(0x2e, 0xa0, 0x4f), 16, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(traco);
    p.setBrush(Qt::NoBrush);
    QPainterPath subida;
    subida.moveTo(84, 196);
    subida.lineTo(122, 164);
    subida.lineTo(148, 180);
    subida.lineTo(204, 124);
    p.drawPath(subida);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2e, 0xa0, 0x4f));
    QPainterPath ponta;
    // An arrowhead past the line's last point at (204, 124), drawn filled with the pen off.
    ponta.moveTo(222, 106);
    ponta.lineTo(218, 152);
    ponta.lineTo(176, 110);
    ponta.closeSubpath();
    p.drawPath(ponta);
    return imagem;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "uso: gerar_icones PASTA\n");
        return 2;
    }
    const QString pasta = QString::fromLocal8Bit(argv[1]);
    for (const int tamanho : {16, 22, 24, 32, 48, 64, 128, 256}) {
        // The folder fills %1, then the size fills both %2 markers: 48 gives FOLDER/48x48/apps.
        const QString destino = QStringLiteral("%1/%2x%2/apps").arg(pasta).arg(tamanho);
        // The first size that cannot be written stops the run with status 1; the sizes after it
        // are not drawn.
        if (!QDir().mkpath(destino) || !icone(tamanho).save(destino + QStringLiteral("/tarvelune.png"))) {
            std::fprintf(stderr, "não foi possível gravar o ícone de %d pixels\n", tamanho);
            return 1;
        }
    }
    return 0;
}
