#pragma once
#include "common/grid/DeclaracoesGrade.h"
#include "transactions/orders/Pedidos.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tarvelune {
class CampoData;
}
namespace tarvelune::cadastros {
class ListaPesquisa;
}

namespace tarvelune::transacoes {

// "Histórico de Pedidos": the orders of the transaction window's direction
// and kind in the unit, of a period and of one party of a class; a click on a
// heading sorts by that column; Requisitar (or a double click) hands the
// chosen order's number back.
class frmCoOrc : public QDialog {
    Q_OBJECT
public:
    frmCoOrc(qint64 senso, TipoTransacao tipo, QWidget* parent = nullptr);

    QLabel* lblTipo = nullptr;
    cadastros::ListaPesquisa* cmbTipo = nullptr;
    QLabel* lblPessoa = nullptr;
    QLineEdit* txtCpfCnpj = nullptr;
    cadastros::ListaPesquisa* cmbPessoa = nullptr;
    QLabel* lblDataInicial = nullptr;
    CampoData* txtDataInicial = nullptr;
    QLabel* lblDataFinal = nullptr;
    CampoData* txtDataFinal = nullptr;
    GradeLinhas* grdPedido = nullptr;
    QPushButton* btnPesquisar = nullptr;
    QPushButton* btnRequisitar = nullptr;
    QPushButton* btnLimpar = nullptr;
    QPushButton* btnSair = nullptr;

    // The order chosen; 0 when none.
    qint64 escolhido() const { return m_escolhido; }

public slots:
    void btnPesquisar_Click();
    void btnRequisitar_Click();
    void btnLimpar_Click();

private:
    void classeEscolhida();
    void ordenar(int coluna);

    qint64 m_senso;
    TipoTransacao m_tipo;
    ModeloGrade<PedidoListado>* m_pedidos = nullptr;
    QList<PedidoListado> m_linhas;
    qint64 m_escolhido = 0;
};

// "Histórico de Pedidos" with the kind's suffix (" de Venda", ...).
QString legendaHistoricoPedidos(TipoTransacao tipo);

} // namespace tarvelune::transacoes
