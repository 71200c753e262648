#pragma once
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tarvelune {

// "Alteração de Senha": the logged user changes his own password. The new
// password is stored only as its salted hash.
class frmasenh : public QWidget {
    Q_OBJECT
public:
    explicit frmasenh(QWidget* parent = nullptr);

    QLabel* lblAtual = nullptr;
    QLabel* lblNova = nullptr;
    QLabel* lblConf = nullptr;
    QLineEdit* txt_atual = nullptr;
    QLineEdit* txt_nova = nullptr;
    QLineEdit* txt_conf = nullptr;
    QPushButton* btnGravar = nullptr;
    QPushButton* btnSair = nullptr;

public slots:
    void btnGravar_Click();
    void btnSair_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void limparCampos();

    bool m_carregado = false;
};

} // namespace tarvelune
