#pragma once
#include "common/money/Dinheiro.h"

#include <QString>

#include <optional>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace tarvelune {
class CampoData;
}

namespace tarvelune::transacoes {

// Small pieces the pages of the transaction window share.

// The identifier of the selected entry of a list; 0 when none is.
qint64 idDaLista(const QComboBox* lista);

// A value shown, not typed: a sunken panel named `nome`, right-aligned.
QLabel* novoPainel(const QString& nome, QWidget* pai);

// A masked date field named `nome`.
CampoData* novoCampoData(const QString& nome, QWidget* pai, int larguraMaxima = 100);

// A total shown beside its caption: a sunken panel, right-aligned, named
// "pan" + nome, in a row of a grid layout.
QLabel* novoTotal(const QString& nome, const QString& legenda, QGridLayout* grade, int linha, int coluna,
                  QWidget* pai);

// A number field for amounts, rates and quantities: right-aligned, at most
// `largura` pixels wide; Enter moves on unless the window wires it.
QLineEdit* novoNumero(const QString& nome, QWidget* pai, int largura = 110, bool enterAvanca = true);

// The typed number, `casas` decimals; none when empty or not a number.
std::optional<Quantidade> numeroDigitado(const QLineEdit* campo, int casas);

// The value into a field, in the Brazilian notation with its decimals.
void mostrarValor(QLineEdit* campo, const Dinheiro& valor);
void mostrarValor(QLineEdit* campo, const Quantidade& valor);

} // namespace tarvelune::transacoes
