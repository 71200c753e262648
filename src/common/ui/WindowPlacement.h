#pragma once
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace tarvelune {

// Where a window goes: centred across `area`, its top at `fator` times (half
// the reference height minus half its own height), never above the area.
// Child windows of the main window use 0.7 of the main window's height;
// other windows 0.8 of the screen's.
QPoint posicaoCentralizada(const QSize& janela, const QRect& area, int alturaReferencia, double fator);

inline constexpr double kFatorJanelaFilha = 0.7;
inline constexpr double kFatorJanelaSolta = 0.8;

// Places a window as it loads: inside the main window's work area for a child
// window, on its screen otherwise.
void gfCentralizarTela(QWidget* janela);

} // namespace tarvelune
