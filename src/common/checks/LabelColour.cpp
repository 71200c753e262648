/*
 * Paints a label's caption red or black by replacing the text colours in its palette, and reads
 * that colour back, so every check and the required-field marking use one shared red.
 */
#include "common/checks/LabelColour.h"

#include <QPalette>
#include <QWidget>

namespace tarvelune {

// 244 + 1 x 256 + 0 x 65536 = 500, so changing the red so that it no longer gives value 500 fails
// the build.
static_assert(qRed(kCorRotuloInvalido) + qGreen(kCorRotuloInvalido) * 256 + qBlue(kCorRotuloInvalido) * 65536
                  == kValorCorRotuloInvalido,
              "the label red is colour value 500");

namespace {
void paint(QWidget* rotulo, QRgb colour)
{
    if (!rotulo)
        return;
    QPalette palette = rotulo->palette();
    palette.setColor(QPalette::WindowText, QColor(colour));
    // Options and check boxes draw their caption in ButtonText, so both roles are set; corRotulo
    // reads back only WindowText.
    palette.setColor(QPalette::ButtonText, QColor(colour)); // options and check boxes
    rotulo->setPalette(palette);
}
} // namespace

void marcarRotuloInvalido(QWidget* rotulo)
{
    paint(rotulo, kCorRotuloInvalido);
}

void marcarRotuloValido(QWidget* rotulo)
{
    paint(rotulo, kCorRotuloValido);
}

QColor corRotulo(const QWidget* rotulo)
{
    return rotulo ? rotulo->palette().color(QPalette::WindowText) : QColor();
}

} // namespace tarvelune
