/*
 * Declares the current-account window: the fields it builds and lays out, the slots that save and
 * delete, and the helpers that fill its account and bank lists.
 */
#pragma once
#include "receivables/JanelaRecebiveis.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace tarvelune {
class CampoData;
}

namespace tarvelune::contas {

// "Contas Corrente": the company's current accounts at its banks, with the
// opening balance.
class frmConta : public recebiveis::JanelaRecebiveis {
    Q_OBJECT
public:
    explicit frmConta(QWidget* parent = nullptr);

    // The id of the loaded account. It is 0 after limpar or before any account is loaded, which
    // makes the next save an insert.
    qint64 contaAtual() const { return m_contaId; }
    void carregarConta(qint64 id);

    QLabel* lblDigitoConta = nullptr;
    QLineEdit* txtDigitoConta = nullptr;
    QLabel* lblAgencia = nullptr;
    QLineEdit* txtAgencia = nullptr;
    QLabel* lblDigitoAgencia = nullptr;
    QLineEdit* txtDigitoAgencia = nullptr;
    QLabel* lblBanco = nullptr;
    QComboBox* cmbBanco = nullptr;
    QToolButton* btnBuscarBanco = nullptr;
    QLabel* lblDataSaldo = nullptr;
    CampoData* txtDataSaldo = nullptr;
    QLabel* lblValorSaldo = nullptr;
    QLineEdit* txtValorSaldo = nullptr;

public slots:
    void btnGravar_Click() override;
    void btnExcluir_Click() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void limpar() override;
    void montarListas();
    // The unit's banks, with `escolhido` chosen again (0: none).
    void montarBancos(qint64 escolhido);
    bool verificarCampos();

    // Set by carregarConta and reset to 0 by limpar; saving and deleting both use it.
    qint64 m_contaId = 0;
};

} // namespace tarvelune::contas
