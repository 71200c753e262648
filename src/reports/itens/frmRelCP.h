#pragma once
#include "reports/comum/JanelaRelatorio.h"

class QGroupBox;
class QRadioButton;

namespace tarvelune::cadastros {
class ListaPesquisa;
}

namespace tarvelune::relatorios {

// "Relatório de Composição de Produtos": every composed item, or one, with
// its components by sub-group.
class frmRelCP : public JanelaRelatorio {
    Q_OBJECT
public:
    explicit frmRelCP(QWidget* parent = nullptr);

    QGroupBox* fraProduto = nullptr;
    QRadioButton* optProduto[2] = {};
    cadastros::ListaPesquisa* cmbProduto = nullptr;

public slots:
    void btnImprimir_Click();

private:
    void escolherProduto();
};

} // namespace tarvelune::relatorios
