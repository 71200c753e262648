#pragma once
#include <QList>
#include <QString>

class QAction;

namespace tarvelune {

// Gives every entry of a menu level an Alt+letter key ("&" before the letter)
// unless its caption already has one: the first letter of a word not taken
// by another entry of the same level, else any free letter of the caption.
// Goes down into the sub-menus. Safe to run again after captions change.
void atribuirTeclasDeAcesso(const QList<QAction*>& nivel);

// A caption without its "&" marks ("&&" stands for a shown "&").
QString semTeclaDeAcesso(const QString& legenda);

} // namespace tarvelune
