#pragma once
#include "common/money/Dinheiro.h"
#include "common/ui/Botao.h"
#include "common/ui/Formulario.h"

#include <QString>

#include <functional>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace tarvelune::cadastros {

class ListaPesquisa;

// The pieces the item windows are built of beside the common ones
// (novoRotulo, novoCampo, novaCaixa, linhaCampo of common/ui/Formulario.h),
// named as the tests find them.

// A list that fills itself when it drops down; fixed (no typing) unless asked.
ListaPesquisa* novaLista(const QString& nome, QWidget* pai, bool editavel = false);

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
