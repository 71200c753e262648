#pragma once
#include "reports/clientes/RelatorioClientes.h"
#include "reports/comum/JanelaRelatorio.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;

namespace tarvelune::cadastros {
class ListaPesquisa;
}

namespace tarvelune::relatorios {

class CascataLocalidade;

// "Relatório de Clientes / Fornecedores": the parties by salesman, cost
// centre, locality or route, activity and class, as a synthetic list, an
// analytic report (a page per party) or a summarised analytic one.
class frmRelCl : public JanelaRelatorio {
    Q_OBJECT
public:
    explicit frmRelCl(QWidget* parent = nullptr);

    QGroupBox* fraVendedor = nullptr;
    QLabel* lblPessoa = nullptr;
    cadastros::ListaPesquisa* cmbPessoa = nullptr;
    QPushButton* btnLimparPessoa = nullptr;
    QLabel* lblCusto = nullptr;
    QComboBox* cmbCusto = nullptr;
    QPushButton* btnLimparCusto = nullptr;
    QGroupBox* fraZona = nullptr;
    QRadioButton* optZona[2] = {};
    CascataLocalidade* localidade = nullptr;
    QGroupBox* fraRoteiro = nullptr;
    QLabel* lblRoteiro = nullptr;
    cadastros::ListaPesquisa* cmbRoteiro = nullptr;
    QPushButton* btnLimparRoteiro = nullptr;
    QLabel* lblAtividade = nullptr;
    cadastros::ListaPesquisa* cmbAtividade = nullptr;
    QPushButton* btnLimparAtividade = nullptr;
    QGroupBox* fraClasse = nullptr;
    QCheckBox* chkCliente = nullptr;
    QCheckBox* chkFornecedor = nullptr;
    QCheckBox* chkTransportador = nullptr;
    QGroupBox* fraTipo = nullptr;
    QRadioButton* optTipo[3] = {};

    FiltroClientes filtro() const;
    TipoRelatorioClientes tipo() const;

public slots:
    void btnImprimir_Click();
    void btnLimpar_Click();

private:
    void escolherZona();
};

} // namespace tarvelune::relatorios
