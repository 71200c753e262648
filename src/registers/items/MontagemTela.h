#pragma once
#include <QString>
#include <QStringList>

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;

namespace tarvelune::cadastros {

class ListaPesquisa;

// The pieces the item windows are built of, named as the tests find them.
QPushButton* novoBotao(const QString& nome, const QString& legenda, QWidget* pai);
QLabel* novoRotulo(const QString& nome, const QString& legenda, QWidget* pai);
// A text field that selects its text on focus; right-aligned for numbers.
QLineEdit* novoCampo(const QString& nome, QWidget* pai, bool numero = false, int maximo = 0);
QCheckBox* novaCaixa(const QString& nome, const QString& legenda, QWidget* pai);
// A list that fills itself when it drops down; fixed (no typing) unless asked.
ListaPesquisa* novaLista(const QString& nome, QWidget* pai, bool editavel = false);

// A read-only grid with a hidden key column first, bold headings, whole-row
// selection; widths in twips (15 to a pixel), 0 for a hidden column.
QTableWidget* novaGrade(const QString& nome, const QStringList& titulos, const QList<int>& largurasTwips,
                        QWidget* pai);
// Appends a row of texts; the first is the key. Numbers go right-aligned
// when their column index is in `aDireita`.
void adicionarLinha(QTableWidget* grade, const QStringList& textos, const QList<int>& aDireita = {});
// The key of a row (its first column), 0 for none.
qint64 chaveDaLinha(const QTableWidget* grade, int linha);

// A label and its field in one row of a grid layout.
void linhaCampo(QGridLayout* grade, int linha, int coluna, QLabel* rotulo, QWidget* campo, int largura = 1);

// F5 in the field presses the button (the search beside a reference).
void f5AcionaBotao(QWidget* campo, QPushButton* botao);

// The number typed in a field in the Brazilian notation; 0 when empty or not a number.
double numeroDe(const QLineEdit* campo);

} // namespace tarvelune::cadastros
