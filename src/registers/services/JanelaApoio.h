#pragma once
#include "common/ui/Botao.h"
#include "common/ui/FecharJanela.h"
#include "common/ui/Formulario.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace tarvelune::servicos {

// Small pieces the service and price windows share (buttons and labels:
// common/ui/Botao.h and Formulario.h).

// A right-aligned field for an amount or a rate, selecting its text on focus.
QLineEdit* novoCampoValor(const QString& nome, QWidget* pai);

// Escape closes the window (its sub-window inside the main window).
void escapeFecha(QWidget* janela);

} // namespace tarvelune::servicos
