#pragma once
#include <QWidget>

class QLabel;
class QTabWidget;
class QToolButton;

namespace tarvelune::cadastros {
class ListaPesquisa;
}

namespace tarvelune::precos {

class PaginaPreco;

// "Tabela de Preços de Venda e Serviços": the chosen table's prices of stock
// items and of services, one page each. The table is the list's tag.
class frmTPreco : public QWidget {
    Q_OBJECT
public:
    explicit frmTPreco(QWidget* parent = nullptr);

    QLabel* lblDescricao = nullptr;
    cadastros::ListaPesquisa* cmbDescricao = nullptr;
    QToolButton* btnGrupo = nullptr;
    QToolButton* btnCopiar = nullptr;
    QTabWidget* tabPrecos = nullptr;
    PaginaPreco* pagProduto = nullptr;
    PaginaPreco* pagServico = nullptr;

    qint64 tabelaAtual() const;

public slots:
    void gravar(PaginaPreco* pagina);
    void excluir(PaginaPreco* pagina);
    void limpar();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void escolherTabela(int indice);
    void montarGrades();

    bool m_posicionada = false;
};

} // namespace tarvelune::precos
