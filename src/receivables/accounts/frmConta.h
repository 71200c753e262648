#pragma once
#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace tarvelune {
class CampoData;
}

namespace tarvelune::contas {

// "Contas Corrente": the company's current accounts at its banks, with the
// opening balance.
class frmConta : public QWidget {
    Q_OBJECT
public:
    explicit frmConta(QWidget* parent = nullptr);

    qint64 contaAtual() const { return m_contaId; }
    void carregarConta(qint64 id);

    QLabel* lblDescricao = nullptr;
    QComboBox* cmbDescricao = nullptr;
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
    QPushButton* btnGravar = nullptr;
    QPushButton* btnExcluir = nullptr;
    QPushButton* btnLimpar = nullptr;
    QPushButton* btnSair = nullptr;

public slots:
    void btnGravar_Click();
    void btnExcluir_Click();
    void btnLimpar_Click();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void limpar();
    void montarListas();
    // The unit's banks, with `escolhido` chosen again (0: none).
    void montarBancos(qint64 escolhido);
    bool verificarCampos();

    qint64 m_contaId = 0;
    bool m_posicionada = false;
};

} // namespace tarvelune::contas
