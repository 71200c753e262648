#pragma once
#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QPushButton;
class QRadioButton;

namespace tarvelune {

// "Nível de Experiência do Usuário": the user chooses between help messages
// in boxes (beginner) or only in the status bar (expert), and whether the
// window opens again after the next login. Modal, without a close box: it is
// left by "&Continuar" (saves) or "&Sair" (ends the program, saving nothing).
class frmExper : public QDialog {
    Q_OBJECT
public:
    explicit frmExper(QWidget* parent = nullptr);

    QButtonGroup* optExperiencia = nullptr;  // 0 beginner, 1 expert
    QCheckBox* chkExibir = nullptr;
    QPushButton* btnContinuar = nullptr;
    QPushButton* btnSair = nullptr;

    // True after "&Sair": the caller ends the program.
    bool encerramentoSolicitado() const { return m_encerrar; }

public slots:
    void btnContinuar_Click();
    void btnSair_Click();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void msCarregar();

    bool m_carregado = false;
    bool m_saindo = false;
    bool m_encerrar = false;
};

} // namespace tarvelune
