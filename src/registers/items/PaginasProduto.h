#pragma once
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QVBoxLayout;
class QGridLayout;

namespace tarvelune::cadastros {

class ListaPesquisa;

// A page of the items window that keeps rows of the loaded item: its own
// fields and grid and the buttons Gravar, Excluir, Limpar and Sair.
class PaginaProduto : public QWidget {
    Q_OBJECT
public:
    explicit PaginaProduto(const QString& sufixo, QWidget* parent);

    // Shows the rows of the item (0: none, the page empty and its Gravar off).
    virtual void carregar(qint64 produto) = 0;
    qint64 produto() const { return m_produto; }

    QPushButton* btnGravar = nullptr;
    QPushButton* btnExcluir = nullptr;
    QPushButton* btnLimpar = nullptr;
    QPushButton* btnSair = nullptr;

signals:
    void sair();

protected:
    int permissao() const;
    // The layout: the fields grid above the grid (when any), the buttons below.
    QGridLayout* campos = nullptr;
    void montarCorpo(QTableWidget* grade);
    qint64 m_produto = 0;
    qint64 m_linha = 0; // the row being edited; 0 for a new one
};

// Prices of the item in other currencies, one of them the default.
class PaginaMoedasProduto : public PaginaProduto {
    Q_OBJECT
public:
    explicit PaginaMoedasProduto(QWidget* parent);
    void carregar(qint64 produto) override;

    QLabel* lblMoeda = nullptr;
    ListaPesquisa* cmbMoeda = nullptr;
    QLabel* lblQuantidadeMoeda = nullptr;
    QLineEdit* txtQuantidadeMoeda = nullptr;
    QCheckBox* chkMoedaPadrao = nullptr;
    QTableWidget* grdMoeda = nullptr;

public slots:
    void grdMoeda_Click(int linha);
    void gravar();
    void excluir();
    void limpar();

private:
    void montarGrade();
    bool m_padraoAoCarregar = false;
};

// The ICMS rate of the item in each state.
class PaginaAliquotasProduto : public PaginaProduto {
    Q_OBJECT
public:
    explicit PaginaAliquotasProduto(QWidget* parent);
    void carregar(qint64 produto) override;

    QLabel* lblEstado = nullptr;
    ListaPesquisa* cmbEstado = nullptr;
    QLabel* lblICMS = nullptr;
    QLineEdit* txtICMS = nullptr;
    QTableWidget* grdICMS = nullptr;

public slots:
    void grdICMS_Click(int linha);
    void gravar();
    void excluir();
    void limpar();

private:
    void montarGrade();
};

// The bill of materials: components and the quantity each takes.
class PaginaComposicaoProduto : public PaginaProduto {
    Q_OBJECT
public:
    explicit PaginaComposicaoProduto(QWidget* parent);
    void carregar(qint64 produto) override;

    QLabel* lblItem = nullptr;
    QLineEdit* txtItem = nullptr;
    QPushButton* btnRaioItem = nullptr;
    QLabel* lblItemLista = nullptr;
    ListaPesquisa* cmbItem = nullptr;
    QLabel* lblQuantidade = nullptr;
    QLineEdit* txtQuantidade = nullptr;
    QCheckBox* chkPerda = nullptr;
    QLabel* panMedida = nullptr;
    QTableWidget* grdComposicao = nullptr;

public slots:
    void grdComposicao_Click(int linha);
    void btnRaioItem_Click();
    void gravar();
    void excluir();
    void limpar();

private:
    void montarGrade();
    void componenteEscolhido();
};

// Short description, observation and long description.
class PaginaOpcoesProduto : public PaginaProduto {
    Q_OBJECT
public:
    explicit PaginaOpcoesProduto(QWidget* parent);
    void carregar(qint64 produto) override;

    QLineEdit* txtAbreviacao = nullptr;
    QPlainTextEdit* txtObservacao = nullptr;
    QPlainTextEdit* txtDescricaoLonga = nullptr;

public slots:
    void gravar();
};

// Items that can replace the item.
class PaginaCompatibilidadesProduto : public PaginaProduto {
    Q_OBJECT
public:
    explicit PaginaCompatibilidadesProduto(QWidget* parent);
    void carregar(qint64 produto) override;

    QLabel* lblItemCom = nullptr;
    QLineEdit* txtItemCom = nullptr;
    QPushButton* btnRaioItemCom = nullptr;
    QLabel* lblItemComLista = nullptr;
    ListaPesquisa* cmbItemCom = nullptr;
    QTableWidget* grdCompatibilidade = nullptr;

public slots:
    void grdCompatibilidade_Click(int linha);
    void btnRaioItemCom_Click();
    void gravar();
    void excluir();
    void limpar();

private:
    void montarGrade();
};

} // namespace tarvelune::cadastros
