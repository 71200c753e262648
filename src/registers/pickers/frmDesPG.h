#pragma once
#include "registers/pickers/ParametrosEscolha.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tarvelune::cadastros {

// "Alteração Geral s/ Itens": one surcharge ("+10") or discount over every
// item line of a transaction, all lines or none.
class frmDesPG : public QDialog {
    Q_OBJECT
public:
    explicit frmDesPG(const ParametrosDescontoGeral& parametros, QWidget* parent = nullptr);

    QLabel* lblPercentualDesconto = nullptr;
    QLineEdit* txtPercentualDesconto = nullptr;
    QPushButton* btnGravar = nullptr;
    QPushButton* btnSair = nullptr;

public slots:
    void btnGravar_Click();

signals:
    void escolhido(const tarvelune::cadastros::EscolhaDescontoGeral& escolha);

private:
    ParametrosDescontoGeral m_parametros;
};

} // namespace tarvelune::cadastros
