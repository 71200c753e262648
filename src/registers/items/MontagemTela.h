#pragma once
#include "common/money/Dinheiro.h"
#include "common/ui/Botao.h"

#include <QString>

#include <functional>

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace tarvelune {
class GradeLinhas;
class ModeloGradeBase;
} // namespace tarvelune

namespace tarvelune::cadastros {

class ListaPesquisa;

// The pieces the item windows are built of, named as the tests find them
// (buttons: novoBotao of common/ui/Botao.h).
QLabel* novoRotulo(const QString& nome, const QString& legenda, QWidget* pai);
// A text field that selects its text on focus; right-aligned for numbers.
QLineEdit* novoCampo(const QString& nome, QWidget* pai, bool numero = false, int maximo = 0);
QCheckBox* novaCaixa(const QString& nome, const QString& legenda, QWidget* pai);
// A list that fills itself when it drops down; fixed (no typing) unless asked.
ListaPesquisa* novaLista(const QString& nome, QWidget* pai, bool editavel = false);

// A line grid over `modelo`, its last column taking the width left.
GradeLinhas* novaGradeLinhas(const QString& nome, ModeloGradeBase* modelo, QWidget* pai);

// A label and its field in one row of a grid layout.
void linhaCampo(QGridLayout* grade, int linha, int coluna, QLabel* rotulo, QWidget* campo, int largura = 1);

// A label and a reference field with its search button just after it, in
// column 0 and 1 of one row of a grid layout.
void linhaReferencia(QGridLayout* grade, int linha, QLabel* rotulo, QWidget* campo, QPushButton* botao);

// A label and a list with its small register button in one row of a grid layout.
void linhaLista(QGridLayout* grade, int linha, int coluna, QLabel* rotulo, QWidget* lista, QPushButton* botao,
                int largura = 1);
// The small button beside a list that opens the list's register window
// `janela`; hidden when no such window is registered.
QPushButton* novoBotaoCadastro(const QString& nome, const QString& janela, const QString& dica, QWidget* pai);
// Opens a register window through the registry (modally when asked) and
// calls `aoFechar` once it is gone, while `contexto` still exists: the opener
// then reads its list again, with what the user added there.
void abrirCadastroDaLista(const QString& janela, bool modal, QObject* contexto, const std::function<void()>& aoFechar);

// F5 in the field presses the button (the search beside a reference).
void f5AcionaBotao(QWidget* campo, QPushButton* botao);

// The number typed in a field in the Brazilian notation as a quantity of
// `casas` decimals (rounded once); 0 when empty or not a number.
Quantidade quantidadeDe(const QLineEdit* campo, int casas);
// The same rounded to a whole number (a serial number, a tax code).
qint64 inteiroDe(const QLineEdit* campo);

} // namespace tarvelune::cadastros
