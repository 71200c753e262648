#pragma once
#include <QSize>
#include <QString>

class QWidget;

namespace tarvelune {

// Where the main window was when the user last closed it (size, position,
// maximised), kept on this computer for each login, so that it opens there
// again. Screens that changed meanwhile are taken into account: the window
// always opens on a screen that exists.
void guardarLugarJanelaPrincipal(const QWidget* janela, const QString& usuario);
// False when this login never closed the main window here.
bool restaurarLugarJanelaPrincipal(QWidget* janela, const QString& usuario);

// The size the user gave a child window (by its name) when it last closed,
// kept in the same file; an empty size when the user never resized it.
void guardarTamanhoJanela(const QString& janela, const QSize& tamanho);
QSize tamanhoGuardadoJanela(const QString& janela);
void esquecerTamanhoJanela(const QString& janela);

} // namespace tarvelune
