#pragma once
#include <QPixmap>
#include <QSize>
#include <QString>

namespace tarvelune {

// The picture of one edition on the splash window, drawn rather than loaded
// so the program needs no image files: its name over a colour band.
QPixmap desenharEdicao(const QString& titulo, const QColor& cor);
inline constexpr QSize kTamanhoEdicao(440, 200);

} // namespace tarvelune
