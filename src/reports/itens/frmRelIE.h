#pragma once
#include "reports/comum/JanelaRelatorio.h"
#include "reports/itens/RelatorioItens.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;

namespace tarvelune::cadastros {
class ListaPesquisa;
}

namespace tarvelune::relatorios {

// "Relatório de Itens de Estoque": the items of every sub-group or of one,
// optionally of one cost centre, with their sale price.
class frmRelIE : public JanelaRelatorio {
    Q_OBJECT
public:
    explicit frmRelIE(QWidget* parent = nullptr);

    QGroupBox* fraGrupo = nullptr;
    QRadioButton* optGrupo[2] = {};
    cadastros::ListaPesquisa* cmbGrupo = nullptr;
    QLabel* lblCusto = nullptr;
    QComboBox* cmbCusto = nullptr;
    QPushButton* btnLimparCusto = nullptr;

public slots:
    void btnImprimir_Click();

private:
    void escolherGrupo();
};

} // namespace tarvelune::relatorios
