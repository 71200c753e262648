#pragma once
#include <QDialog>

class QPushButton;
class QRadioButton;

namespace tarvelune::admin {

// "Tipo de Permissão": which permissions of the group to edit.
class frmDPer : public QDialog {
    Q_OBJECT
public:
    enum class Escolha { Nenhuma, Telas, Unidades };

    explicit frmDPer(QWidget* parent = nullptr);

    Escolha escolha() const { return m_escolha; }

    QRadioButton* optTipo[2] = {nullptr, nullptr};
    QPushButton* btnContinuar = nullptr;
    QPushButton* btnSair = nullptr;

public slots:
    void btnContinuar_Click();
    void btnSair_Click();

private:
    Escolha m_escolha = Escolha::Nenhuma;
};

} // namespace tarvelune::admin
