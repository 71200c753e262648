#pragma once
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tarvelune::bancos {

// "Bancos": the banks the company works with in the unit in use.
class frmBanco : public QWidget {
    Q_OBJECT
public:
    explicit frmBanco(QWidget* parent = nullptr);

    qint64 bancoAtual() const { return m_bancoId; }
    void carregarBanco(qint64 id);

    QLabel* lblDescricao = nullptr;
    QComboBox* cmbDescricao = nullptr;
    QLabel* lblFantasia = nullptr;
    QLineEdit* txtFantasia = nullptr;
    QLabel* lblCodigo = nullptr;
    QLineEdit* txtCodigo = nullptr;
    QLineEdit* txtContato = nullptr;
    QPlainTextEdit* txtObservacao = nullptr;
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
    void montarLista();

    qint64 m_bancoId = 0;
    bool m_posicionada = false;
};

} // namespace tarvelune::bancos
