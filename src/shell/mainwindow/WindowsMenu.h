#pragma once

class QMdiArea;
class QMenu;
class QWidget;

namespace tarvelune {

// The "Janelas" menu: "Cascata" and "Lado a Lado" arrange the child windows,
// and below them every open child window is listed (the active one ticked)
// to switch to. The list is rebuilt each time the menu opens.
QMenu* criarMenuJanelas(QMdiArea* area, QWidget* pai);

} // namespace tarvelune
