#pragma once
#include "transactions/sales/Transacao.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tarvelune::cadastros {
class ListaPesquisa;
}

namespace tarvelune::transacoes {

// "Transporte da Transação": the carrier and the volumes of a transaction.
// Continuar asks for a carrier; Preencher takes the volumes from the item
// lines of the saved transaction (done when the window opens when the
// company requires transport data). Whatever closes it, the transaction
// window takes the fields back.
class frmTrVen : public QDialog {
    Q_OBJECT
public:
    // `gravada` is the transaction as saved (none while it is new).
    frmTrVen(const CabecalhoTransacao& cabecalho, const Transacao* gravada, bool preencherAoAbrir,
             QWidget* parent = nullptr);

    QLabel* lblTransportador = nullptr;
    QLineEdit* txtTransportador = nullptr;
    cadastros::ListaPesquisa* cmbTransportador = nullptr;
    QLineEdit* txtQuantidade = nullptr;
    QLineEdit* txtEspecie = nullptr;
    QLineEdit* txtMarca = nullptr;
    QLineEdit* txtNumeroVolume = nullptr;
    QLineEdit* txtPesoBruto = nullptr;
    QLineEdit* txtPesoLiquido = nullptr;
    QLineEdit* txtPlaca = nullptr;
    QLineEdit* txtUF = nullptr;
    QLineEdit* txtSeguro = nullptr;
    QLineEdit* txtOutrasDespesas = nullptr;
    QPushButton* btnContinuar = nullptr;
    QPushButton* btnLimpar = nullptr;
    QPushButton* btnPreencher = nullptr;

    void copiarPara(CabecalhoTransacao& cabecalho) const;

public slots:
    void btnContinuar_Click();
    void btnLimpar_Click();
    void btnPreencher_Click();

private:
    void mostrarTransportador(qint64 pessoa);

    const Transacao* m_gravada = nullptr;
};

} // namespace tarvelune::transacoes
