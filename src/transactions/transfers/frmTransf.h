#pragma once
#include "common/session/ContextoOperacao.h"
#include "transactions/transfers/ParametrosTransferencia.h"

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

// "Transferência entre Unidades Operacionais [Itens de Estqoue]": the saved
// transaction `origem` copied into its client unit `destino` as an incoming
// transaction, with the entry date, cost centre, buyer and incoming nature
// chosen here. "Transação" shows the entry once it is written.
class frmTransf : public QDialog {
    Q_OBJECT
public:
    // Opened through the window registry (janelas::frmTransf), which runs its
    // permission check; a transfer is written with the window's own permission.
    explicit frmTransf(const ParametrosTransferencia& parametros, QWidget* parent = nullptr);

    QLineEdit* txtDestino = nullptr;
    QLineEdit* txtTransacao = nullptr;
    QLabel* lblDataTransacao = nullptr;
    CampoData* txtDataTransacao = nullptr;
    QLabel* lblCusto = nullptr;
    cadastros::ListaPesquisa* cmbCusto = nullptr;
    QLabel* lblVendedor = nullptr;
    QLineEdit* txtVendedor = nullptr;
    cadastros::ListaPesquisa* cmbVendedor = nullptr;
    QLabel* lblNatureza = nullptr;
    QLineEdit* txtNatureza = nullptr;
    cadastros::ListaPesquisa* cmbNatureza = nullptr;
    QPushButton* btnGravar = nullptr;
    QPushButton* btnLimpar = nullptr;
    QPushButton* btnSair = nullptr;

    // The entry written; 0 until a transfer succeeded.
    qint64 entrada() const { return m_entrada; }

public slots:
    void btnGravar_Click();
    void btnLimpar_Click();

private:
    void montar();
    ContextoOperacao contexto() const;

    qint64 m_origem;
    qint64 m_destino;
    qint64 m_entrada = 0;
};

inline constexpr const char* kTituloTransferencia =
    "Transferência entre Unidades Operacionais [Itens de Estqoue]";

} // namespace tarvelune::transacoes
