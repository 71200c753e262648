#pragma once
#include "registers/pricing/ParametrosAtualizacaoValores.h"

#include <QDialog>

class QPushButton;
class QRadioButton;

namespace tarvelune::cadastros {

// "Atualização de valores em Reais de Itens": after a new rate the user
// either updates the sale value of the items priced in that currency or
// keeps them as they are.
class frmAtVal : public QDialog {
    Q_OBJECT
public:
    explicit frmAtVal(const ParametrosAtualizacaoValores& parametros, QWidget* parent = nullptr);

    QRadioButton* optAtualizar = nullptr;
    QRadioButton* optSomenteIndice = nullptr;
    QPushButton* btnContinuar = nullptr;
    QPushButton* btnSair = nullptr;

public slots:
    void btnContinuar_Click();

private:
    ParametrosAtualizacaoValores m_parametros;
};

} // namespace tarvelune::cadastros
