#pragma once
#include "common/ui/FecharJanela.h"

#include <QString>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace tarvelune::recebiveis {

// The controls the bank and account windows build alike, named (objectName)
// so that tests and the keyboard wiring find them.

QLabel* novoRotulo(const char* nome, const QString& texto, QWidget* pai);
// A text field of at most `maximo` characters that selects its text on focus;
// Enter moves to the next field. `larguraMaxima` 0 lets it stretch.
QLineEdit* novoCampo(const char* nome, int maximo, QWidget* pai, int larguraMaxima = 0);
// The list of the records (cmbDescricao): pick one, or type a new one of at
// most `maximo` characters.
QComboBox* novaListaRegistros(int maximo, int larguraMinima, QWidget* pai);

// Gravar, Excluir, Limpar and Sair at the right of one row; Sair closes the window.
struct BotoesCadastro {
    QPushButton* gravar = nullptr;
    QPushButton* excluir = nullptr;
    QPushButton* limpar = nullptr;
    QPushButton* sair = nullptr;
    QHBoxLayout* linha = nullptr;
};
BotoesCadastro novosBotoesCadastro(QWidget* janela);


} // namespace tarvelune::recebiveis
