#pragma once
#include "common/grid/DeclaracoesGrade.h"
#include "registers/prices/RegrasTabelaPreco.h"

#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace tarvelune::cadastros {
class ListaPesquisa;
}

namespace tarvelune::precos {

// One page of the price-table window: the prices of one kind (stock items or
// services) of the chosen table, with the fields to add, change or remove
// one. Control names end in "Produto" or "Servico" after the kind. The row
// being edited is the frame's tag; the chosen item or service the list's tag.
class PaginaPreco : public QWidget {
    Q_OBJECT
public:
    PaginaPreco(TipoPreco tipo, QWidget* parent = nullptr);

    TipoPreco tipo() const { return m_tipo; }

    QGroupBox* fra = nullptr;          // fraProduto / fraServico
    QLabel* lblCodigo = nullptr;
    QLineEdit* txtCodigo = nullptr;
    QToolButton* btnBuscarCodigo = nullptr;
    QToolButton* btnCadastro = nullptr;
    QLabel* lblItem = nullptr;
    cadastros::ListaPesquisa* cmbItem = nullptr;   // cmbProduto / cmbServico
    QLabel* lblValor = nullptr;
    QLineEdit* txtValor = nullptr;
    GradeLinhas* grd = nullptr;        // grdProduto / grdServico
    ModeloGrade<LinhaPreco>* precos = nullptr;
    PainelLinha* painel = nullptr;     // btnGravarProduto... / btnGravarServico...
    QPushButton* btnGravar = nullptr;
    QPushButton* btnExcluir = nullptr;
    QPushButton* btnLimpar = nullptr;
    QPushButton* btnSair = nullptr;

    qint64 linhaAtual() const;
    qint64 itemAtual() const;

    // The prices of the table (0: none chosen, an empty grid).
    void montarGrade(qint64 tabela);
    void limparCampos();
    void mostrarItem(const ItemPreco& item);
    void carregarLinha(int linha);
    void buscarPorCodigo();

signals:
    void gravarPedido();
    void excluirPedido();
    void limparPedido();
    void sairPedido();

private:
    TipoPreco m_tipo;
};

} // namespace tarvelune::precos
