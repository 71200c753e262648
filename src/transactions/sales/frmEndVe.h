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

// "Endereço da Transacao": where the transaction is delivered. Continuar
// asks for street, number, postal code, district, telephone and reference
// point; whatever closes it, the transaction window takes the fields back.
class frmEndVe : public QDialog {
    Q_OBJECT
public:
    explicit frmEndVe(const CabecalhoTransacao& cabecalho, QWidget* parent = nullptr);

    QLabel* lblLogradouro = nullptr;
    QLineEdit* txtLogradouro = nullptr;
    QLabel* lblNumero = nullptr;
    QLineEdit* txtNumero = nullptr;
    QLabel* lblComplemento = nullptr;
    QLineEdit* txtComplemento = nullptr;
    QLabel* lblCep = nullptr;
    QLineEdit* txtCep = nullptr;
    QLabel* lblBairro = nullptr;
    cadastros::ListaPesquisa* cmbBairro = nullptr;
    QLineEdit* txtCidade = nullptr;
    QLineEdit* txtEstado = nullptr;
    QLineEdit* txtDDD = nullptr;
    QLabel* lblTelefone = nullptr;
    QLineEdit* txtTelefone = nullptr;
    QLabel* lblPontoReferencia = nullptr;
    QLineEdit* txtPontoReferencia = nullptr;
    QPushButton* btnContinuar = nullptr;

    // The delivery address as the fields hold it.
    void copiarPara(CabecalhoTransacao& cabecalho) const;

public slots:
    void btnContinuar_Click();

private:
    void mostrarBairro(qint64 bairro);
};

} // namespace tarvelune::transacoes
