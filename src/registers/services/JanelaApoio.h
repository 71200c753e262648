#pragma once
#include "common/outcome/Resultado.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace tarvelune::servicos {

// Small pieces the service and price windows share.

QPushButton* novoBotao(const QString& nome, const QString& legenda, QWidget* pai);
QLabel* novoRotulo(const QString& nome, const QString& legenda, QWidget* pai);
// A right-aligned field for an amount or a rate, selecting its text on focus.
QLineEdit* novoCampoValor(const QString& nome, QWidget* pai);

// Escape closes the window (its sub-window inside the main window).
void escapeFecha(QWidget* janela);
void fecharJanela(QWidget* janela);

// Shows what a rule refused: the field's label red, the message in the status
// bar (and a box for a beginner), the focus in the field. A refusal without a
// field only shows the message. Ok and what the runner already showed
// (SemPermissao, Falhou without a message) show nothing. True for Ok.
bool mostrarResultado(const Resultado& resultado, QWidget* campo = nullptr, QWidget* rotulo = nullptr);

} // namespace tarvelune::servicos
