#pragma once
#include "common/grid/DeclaracoesGrade.h"
#include "transactions/sales/ConsultasVenda.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;

namespace tarvelune {
class CampoData;
}
namespace tarvelune::cadastros {
class ListaPesquisa;
}

namespace tarvelune::transacoes {

// "Histórico de Transações": the transactions of the window's kind in the
// unit, of a period and of one client, salesman or carrier; Requisitar (or a
// double click) hands the chosen one back.
class frmCoVen : public QDialog {
    Q_OBJECT
public:
    explicit frmCoVen(TipoTransacao tipo, QWidget* parent = nullptr);

    QLabel* lblDataInicial = nullptr;
    CampoData* txtDataInicial = nullptr;
    QLabel* lblDataFinal = nullptr;
    CampoData* txtDataFinal = nullptr;
    QRadioButton* optCliente = nullptr;
    QRadioButton* optVendedor = nullptr;
    QRadioButton* optTransportador = nullptr;
    cadastros::ListaPesquisa* cmbPessoa = nullptr;
    GradeLinhas* grdVenda = nullptr;
    QPushButton* btnPesquisar = nullptr;
    QPushButton* btnRequisitar = nullptr;
    QPushButton* btnLimpar = nullptr;
    QPushButton* btnSair = nullptr;

    // The transaction chosen; 0 when none.
    qint64 escolhida() const { return m_escolhida; }

public slots:
    void btnPesquisar_Click();
    void btnRequisitar_Click();
    void btnLimpar_Click();

private:
    int classe() const;

    TipoTransacao m_tipo;
    ModeloGrade<TransacaoListada>* m_transacoes = nullptr;
    qint64 m_escolhida = 0;
};

} // namespace tarvelune::transacoes
