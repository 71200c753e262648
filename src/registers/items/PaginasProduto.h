#pragma once
#include "common/grid/DeclaracoesGrade.h"
#include "common/money/Dinheiro.h"
#include "common/outcome/Resultado.h"
#include "registers/items/LinhasProduto.h"
#include "registers/items/MoedasProduto.h"
#include "registers/pricing/Cotacao.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <tuple>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QGridLayout;

namespace tarvelune {
class GradeComPainel;
}

namespace tarvelune::cadastros {

class ListaPesquisa;

// A page of the items window that keeps rows of the loaded item: the grid
// of its rows above, its own fields and the buttons Gravar, Excluir, Limpar
// and Sair (a PainelLinha) below (a GradeComPainel). Loading an item, clearing the fields, the
// save and the deletion of a row run the same way on every page; a page says
// how its rows are read, shown, checked and written.
class PaginaProduto : public QWidget {
    Q_OBJECT
public:
    explicit PaginaProduto(const QString& sufixo, QWidget* parent);

    // Shows the rows of the item (0: none, the page empty and its Gravar off).
    virtual void carregar(qint64 produto);
    qint64 produto() const { return m_produto; }

    PainelLinha* painel = nullptr;
    QPushButton* btnGravar = nullptr;
    QPushButton* btnExcluir = nullptr;
    QPushButton* btnLimpar = nullptr;
    QPushButton* btnSair = nullptr;

public slots:
    // Empties the fields: the next save adds a row.
    void limpar();

signals:
    void sair();

protected:
    int permissao() const;
    // The grid (made by the page, after its fields) above the panel.
    GradeComPainel* linhas = nullptr;
    // The fields beside the buttons.
    QGridLayout* campos = nullptr;

    // Another item, found by its reference (typed, then Buscar, F5 or Enter)
    // or chosen in the list of items, on the first two rows of the fields:
    // lbl<nome>, txt<nome>, btnRaio<nome>, lbl<nome>Lista and cmb<nome>, in
    // that order. The list fills itself as it drops down; choosing in it
    // writes the item's reference in the field. The page connects Buscar to
    // its own search.
    std::tuple<QLabel*, QLineEdit*, QPushButton*, QLabel*, ListaPesquisa*>
    montarCamposItem(const QString& nome, const QString& legendaLista);

    // Reads the item's rows into the grid.
    virtual void montarGrade() {}
    // Empties the page's own fields.
    virtual void limparCampos() {}

    // The save of the row in the fields once its own checks passed: a row of
    // the same thing refused on `campo`, the question, the write, the grid
    // read again (a new row leaves the fields empty for the next), the focus
    // in `foco`.
    void gravarLinha(const std::optional<bool>& duplicada, QWidget* campo, QWidget* rotulo,
                     const std::function<Resultado()>& gravar, QWidget* foco);
    // The deletion of the row loaded, after the question.
    void excluirLinha(const std::function<Resultado()>& excluir);
    // A stored row is in the fields.
    void editando(qint64 linha);

    qint64 m_produto = 0;
    qint64 m_linha = 0; // the row being edited; 0 for a new one
};

// Prices of the item in other currencies, one of them the default.
class PaginaMoedasProduto : public PaginaProduto {
    Q_OBJECT
public:
    explicit PaginaMoedasProduto(QWidget* parent);

    QLabel* lblMoeda = nullptr;
    ListaPesquisa* cmbMoeda = nullptr;
    QLabel* lblQuantidadeMoeda = nullptr;
    QLineEdit* txtQuantidadeMoeda = nullptr;
    QCheckBox* chkMoedaPadrao = nullptr;
    GradeLinhas* grdMoeda = nullptr;

    // A row of the grid: the currency price with the currency's last rate.
    struct Linha {
        MoedaProduto moeda;
        Cotacao cotacao;
    };
    ModeloGrade<Linha>* moedas = nullptr;

public slots:
    void grdMoeda_Click(int linha);
    void gravar();
    void excluir();

private:
    void montarGrade() override;
    void limparCampos() override;
    bool m_padraoAoCarregar = false;
};

// The ICMS rate of the item in each state.
class PaginaAliquotasProduto : public PaginaProduto {
    Q_OBJECT
public:
    explicit PaginaAliquotasProduto(QWidget* parent);

    QLabel* lblEstado = nullptr;
    ListaPesquisa* cmbEstado = nullptr;
    QLabel* lblICMS = nullptr;
    QLineEdit* txtICMS = nullptr;
    GradeLinhas* grdICMS = nullptr;
    ModeloGrade<AliquotaProduto>* aliquotas = nullptr;

public slots:
    void grdICMS_Click(int linha);
    void gravar();
    void excluir();

private:
    void montarGrade() override;
    void limparCampos() override;
};

// The bill of materials: components and the quantity each takes.
class PaginaComposicaoProduto : public PaginaProduto {
    Q_OBJECT
public:
    explicit PaginaComposicaoProduto(QWidget* parent);

    QLabel* lblItem = nullptr;
    QLineEdit* txtItem = nullptr;
    QPushButton* btnRaioItem = nullptr;
    QLabel* lblItemLista = nullptr;
    ListaPesquisa* cmbItem = nullptr;
    QLabel* lblQuantidade = nullptr;
    QLineEdit* txtQuantidade = nullptr;
    QCheckBox* chkPerda = nullptr;
    QLabel* panMedida = nullptr;
    GradeLinhas* grdComposicao = nullptr;
    ModeloGrade<ComponenteProduto>* componentes = nullptr;

public slots:
    void grdComposicao_Click(int linha);
    void btnRaioItem_Click();
    void gravar();
    void excluir();

private:
    void montarGrade() override;
    void limparCampos() override;
    // The chosen component's unit of measure beside the quantity.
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

    QLabel* lblItemCom = nullptr;
    QLineEdit* txtItemCom = nullptr;
    QPushButton* btnRaioItemCom = nullptr;
    QLabel* lblItemComLista = nullptr;
    ListaPesquisa* cmbItemCom = nullptr;
    GradeLinhas* grdCompatibilidade = nullptr;
    ModeloGrade<CompativelProduto>* compativeis = nullptr;

public slots:
    void grdCompatibilidade_Click(int linha);
    void btnRaioItemCom_Click();
    void gravar();
    void excluir();

private:
    void montarGrade() override;
    void limparCampos() override;
};

} // namespace tarvelune::cadastros
