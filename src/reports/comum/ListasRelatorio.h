#pragma once
#include <QString>

#include <functional>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace tarvelune::cadastros {
class ListaPesquisa;
}

namespace tarvelune::relatorios {

// A list of the report windows that names one record: it fills itself each
// time it opens (`preencher`, with its typed text as the prefix), a click or
// Enter on an entry chooses it (its identifier goes to the tag), the arrow
// keys only move, and typing forgets the choice (tag empty). `aoEscolher`
// runs after a choice.
cadastros::ListaPesquisa* novaListaEscolha(const QString& nome, QWidget* pai,
                                           std::function<void(QComboBox*)> preencher,
                                           std::function<void()> aoEscolher = {});

// The small button beside a list that empties it.
QPushButton* novoBotaoLimpar(const QString& nome, QWidget* pai);

// Empties a list: entries, text and tag.
void esvaziarEscolha(QComboBox* lista);

// A list enabled (the window's background) or disabled (its frame's
// background, emptied), with its label and its clear button.
void habilitarEscolha(QComboBox* lista, QLabel* rotulo, QPushButton* limpar, bool habilitada);

// The text of the entry a list shows as chosen (empty when nothing is).
QString textoEscolhido(const QComboBox* lista);

// "Centro de Custo": the fixed list of the cost centres' codes (lblCusto,
// cmbCusto) with its clear button (btnLimparCusto), nothing chosen, in a row.
struct LinhaCentroCusto {
    QLabel* rotulo = nullptr;
    QComboBox* lista = nullptr;
    QPushButton* limpar = nullptr;
    QHBoxLayout* linha = nullptr;
};
LinhaCentroCusto novaLinhaCentroCusto(QWidget* pai);
// The cost centre the list shows (its item data); 0 when none.
qint64 centroCustoEscolhido(const QComboBox* lista);

// The frame caption of a check that passed: blue (colour value 16711680).
void marcarMolduraConferida(QWidget* moldura);

} // namespace tarvelune::relatorios
