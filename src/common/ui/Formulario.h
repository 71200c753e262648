#pragma once
#include <QString>

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace tarvelune {

// The pieces every window builds its form of, named (objectName) so that
// tests and the keyboard wiring find them. Buttons: novoBotao (Botao.h).

QLabel* novoRotulo(const QString& nome, const QString& legenda, QWidget* pai);

// What a text field made by novoCampo takes and does, besides selecting its
// whole text whenever it gets the focus:
//
//   novoCampo(QStringLiteral("txtCurso"), pagina, {.maximo = 50, .enterAvanca = true});
struct FormatoCampo {
    int maximo = 0;           // characters; 0: no limit
    bool numero = false;      // an amount or a rate: right-aligned
    int larguraMaxima = 0;    // pixels; 0: the field stretches
    // Enter, once the field's text is acceptable (its mask filled), moves the
    // focus on to the next control, buttons included. Windows that wire Enter
    // themselves leave it off.
    bool enterAvanca = false;
};
QLineEdit* novoCampo(const QString& nome, QWidget* pai, const FormatoCampo& formato = {});

QCheckBox* novaCaixa(const QString& nome, const QString& legenda, QWidget* pai);

// A label and its field in one row of a grid layout; the label is the field's
// buddy (its mnemonic focuses the field).
void linhaCampo(QGridLayout* grade, int linha, int coluna, QLabel* rotulo, QWidget* campo, int largura = 1);

} // namespace tarvelune
