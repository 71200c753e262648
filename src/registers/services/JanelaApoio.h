#pragma once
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

} // namespace tarvelune::servicos
