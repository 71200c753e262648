#pragma once
#include "common/grid/DeclaracoesGrade.h"
#include "registers/discounts/Descontos.h"
#include "registers/pickers/ParametrosEscolha.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tarvelune::cadastros {

class ListaPesquisa;

// A party's discount on each item, in one of the three discount tables
// (on the price, on the ICMS base or on the IPI base): one row per item.
class frmDesPr : public QWidget {
    Q_OBJECT
public:
    explicit frmDesPr(const ParametrosDescontoCliente& parametros, QWidget* parent = nullptr);

    QLabel* lblProduto = nullptr;
    QLineEdit* txtProduto = nullptr;
    QPushButton* btnProduto = nullptr;
    QLabel* lblItem = nullptr;
    ListaPesquisa* cmbProduto = nullptr;
    QLabel* lblDesconto = nullptr;
    QLineEdit* txtDesconto = nullptr;
    GradeLinhas* grdProduto = nullptr;
    ModeloGrade<DescontoItem>* descontos = nullptr;
    PainelLinha* painel = nullptr;
    QPushButton* btnGravar = nullptr;
    QPushButton* btnExcluir = nullptr;
    QPushButton* btnLimpar = nullptr;
    QPushButton* btnSair = nullptr;

public slots:
    void btnProduto_Click();
    void grdProduto_Click(int linha);
    void btnGravar_Click();
    void btnExcluir_Click();
    void btnLimpar_Click();

private:
    void montarGrade();
    void limpar();
    ParametrosDescontoCliente m_parametros;
    qint64 m_linha = 0;
};

} // namespace tarvelune::cadastros
