#pragma once
#include <QString>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace tarvelune::notas {

// The pieces the paper, shift and details windows of a note layout share.

// A label and its whole-number field (twips, points or counts) in a row of a
// grid layout, the label naming the field for Alt and the checks.
QLineEdit* campoNumeroNota(QGridLayout* grade, int linha, QLabel*& rotulo, const char* nomeRotulo,
                           const char* nome, const QString& texto, QWidget* dono, int maximo = 8);

// "&Gravar" and "&Sair" (btnGravar, btnSairProduto) to the right of a row.
QHBoxLayout* botoesGravarSair(QWidget* dono, QPushButton*& btnGravar, QPushButton*& btnSairProduto);

} // namespace tarvelune::notas
