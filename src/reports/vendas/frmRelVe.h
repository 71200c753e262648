#pragma once
#include "reports/comum/CamposPeriodo.h"
#include "reports/comum/JanelaRelatorio.h"
#include "reports/vendas/RelatorioVendas.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace tarvelune::cadastros {
class ListaPesquisa;
}

namespace tarvelune::relatorios {

class CascataLocalidade;

// "Relatório de Vendas" (and of the other outgoing kinds): the transactions
// of one kind of the unit in use over a period, by client, salesman, cost
// centre, locality of delivery and range of totals, with their tax and
// value columns and the period's totals, as a landscape document.
class frmRelVe : public JanelaRelatorio {
    Q_OBJECT
public:
    explicit frmRelVe(TipoRelatorioVendas tipo, QWidget* parent = nullptr);

    TipoRelatorioVendas tipo() const { return m_tipo; }

    QGroupBox* fraCliente = nullptr;
    QGroupBox* fraVendedor = nullptr;
    // 0 and 1: every client or one; 2 and 3: every salesman or one.
    QRadioButton* optCliente[4] = {};
    QLineEdit* txtCliente = nullptr;
    QPushButton* btnRaioCliente = nullptr;
    cadastros::ListaPesquisa* cmbCliente = nullptr;
    QLineEdit* txtVendedor = nullptr;
    QPushButton* btnRaioVendedor = nullptr;
    cadastros::ListaPesquisa* cmbVendedor = nullptr;
    CamposPeriodo periodo; // fraData
    QGroupBox* fraFaixa = nullptr;
    QLabel* lblFaixaInicial = nullptr;
    QLabel* lblFaixaFinal = nullptr;
    QLineEdit* txtFaixaInicial = nullptr;
    QLineEdit* txtFaixaFinal = nullptr;
    QGroupBox* fraOrdem = nullptr;
    QRadioButton* optOrdem[3] = {};
    QLabel* lblCusto = nullptr;
    QComboBox* cmbCusto = nullptr;
    QPushButton* btnLimparCusto = nullptr;
    QGroupBox* fraFiltro = nullptr;
    CascataLocalidade* localidade = nullptr;
    QCheckBox* chkQuantidadeMaior = nullptr;

    // What the fields select.
    FiltroVendas filtro() const;

public slots:
    void btnImprimir_Click();
    void btnLimpar_Click();

private:
    // One party of a role: its option, CPF/CNPJ field, look-up button and list.
    struct Parte {
        QRadioButton* todos = nullptr;
        QRadioButton* um = nullptr;
        QLineEdit* texto = nullptr;
        QPushButton* raio = nullptr;
        cadastros::ListaPesquisa* lista = nullptr;
        QString classe;
    };
    QGroupBox* novaParte(Parte& parte, const QString& titulo, int primeira, const QString& sufixo,
                         const QString& classe);
    void escolherParte(const Parte& parte);
    void buscarParte(const Parte& parte);
    bool conferir();

    TipoRelatorioVendas m_tipo;
    Parte m_cliente;
    Parte m_vendedor;
};

} // namespace tarvelune::relatorios
