#pragma once
#include <QList>
#include <QString>

class QAction;
class QWidget;

namespace tarvelune {

// Gives every entry of a menu level an Alt+letter key ("&" before the letter)
// unless its caption already has one: the first letter of a word not taken
// by another entry of the same level nor `reservadas`, else any free letter of
// the caption. Goes down into the sub-menus (with nothing reserved there).
// Safe to run again after captions change.
void atribuirTeclasDeAcesso(const QList<QAction*>& nivel, const QString& reservadas = {});

// The same for a level whose keys are chosen anew: the marks it holds are
// dropped first (its captions hold no "&" of their own).
void reatribuirTeclasDeAcesso(const QList<QAction*>& nivel, const QString& reservadas);

// The Alt+letter keys of the buttons inside a window ("&Excluir" gives E).
QString teclasDosBotoes(const QWidget* janela);

// A caption without its "&" marks ("&&" stands for a shown "&").
QString semTeclaDeAcesso(const QString& legenda);

} // namespace tarvelune
