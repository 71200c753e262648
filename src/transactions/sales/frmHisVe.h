#pragma once
#include "common/grid/DeclaracoesGrade.h"
#include "transactions/sales/ConsultasVenda.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tarvelune::transacoes {

// "Histórico de Vendas": the items of the client's last transactions (as
// many as typed, the one being edited left out), to see what it usually buys.
class frmHisVe : public QDialog {
    Q_OBJECT
public:
    frmHisVe(qint64 cliente, qint64 transacaoAtual, QWidget* parent = nullptr);

    QLabel* lblQuantidade = nullptr;
    QLineEdit* txtQuantidade = nullptr;
    QPushButton* btnPesquisar = nullptr;
    GradeLinhas* grdHistorico = nullptr;
    QPushButton* btnSair = nullptr;

public slots:
    void btnPesquisar_Click();

private:
    qint64 m_cliente;
    qint64 m_transacao;
    ModeloGrade<ItemHistorico>* m_itens = nullptr;
};

} // namespace tarvelune::transacoes
