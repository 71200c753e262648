#pragma once
#include "reports/comum/JanelaRelatorio.h"
#include "reports/etiquetas/MalaDireta.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace tarvelune::cadastros {
class ListaPesquisa;
}

namespace tarvelune::relatorios {

class CascataLocalidade;

// "Mala Direta": the addresses of the chosen parties on a sheet of labels
// (a custom sheet described in "Detalhes", or the A4255 sheet), or their
// e-mail addresses exported to a file.
class frmRelMa : public JanelaRelatorio {
    Q_OBJECT
public:
    explicit frmRelMa(QWidget* parent = nullptr);

    QLabel* lblModelo = nullptr;
    QComboBox* cmbModelo = nullptr;
    QPushButton* btnDetalhe = nullptr;
    QGroupBox* fraTipo = nullptr;
    QCheckBox* chkFisica = nullptr;
    QCheckBox* chkJuridica = nullptr;
    QGroupBox* fraClasse = nullptr;
    QCheckBox* chkCliente = nullptr;
    QCheckBox* chkFornecedor = nullptr;
    QCheckBox* chkTransportador = nullptr;
    QGroupBox* fraEndereco = nullptr;
    QCheckBox* chkResidencial = nullptr;
    QCheckBox* chkComercial = nullptr;
    QCheckBox* chkCobranca = nullptr;
    QCheckBox* chkEntrega = nullptr;
    QLabel* lblAtividade = nullptr;
    cadastros::ListaPesquisa* cmbAtividade = nullptr;
    QPushButton* btnLimparAtividade = nullptr;
    QLabel* lblPessoa = nullptr;
    QLineEdit* txtCliente = nullptr;
    QPushButton* btnRaioCliente = nullptr;
    cadastros::ListaPesquisa* cmbCliente = nullptr;
    QPushButton* btnLimparPessoa = nullptr;
    QGroupBox* fraLocalidade = nullptr;
    CascataLocalidade* localidade = nullptr;
    QGroupBox* fraMensagem = nullptr;
    QLineEdit* txtMensagem = nullptr;
    QLabel* lblQuantidade = nullptr;
    QLineEdit* txtQuantidade = nullptr;
    QPushButton* btnExportar = nullptr;

    FiltroMala filtro() const;

public slots:
    void btnImprimir_Click();
    void btnExportar_Click();
    void btnLimpar_Click();
    void btnDetalhe_Click();

private:
    // The checks before printing or exporting.
    bool conferir();
};

} // namespace tarvelune::relatorios
