#pragma once
#include <QColor>

class QWidget;

namespace tarvelune {

// A label names a field in red while the field fails its check, and in black
// once it passes. The red is the colour value 500 of the original palette
// numbering (blue * 65536 + green * 256 + red): red 244, green 1, blue 0.
inline constexpr int kValorCorRotuloInvalido = 500;
inline constexpr QRgb kCorRotuloInvalido = qRgb(244, 1, 0);
inline constexpr QRgb kCorRotuloValido = qRgb(0, 0, 0);

// Labels, frames and options alike.
void marcarRotuloInvalido(QWidget* rotulo);
void marcarRotuloValido(QWidget* rotulo);
// The colour a label shows its caption in.
QColor corRotulo(const QWidget* rotulo);

} // namespace tarvelune
