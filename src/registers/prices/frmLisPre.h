#pragma once
#include "registers/prices/JanelaListaPrecos.h"

namespace tarvelune::precos {

// "Lista de Preços" of the menu: both classes, printable. A double click
// opens the row's item (or service) in its register and closes the list.
class frmLisPre : public JanelaListaPrecos {
    Q_OBJECT
public:
    explicit frmLisPre(QWidget* parent = nullptr);

public slots:
    void btnImprimir_Click();

protected:
    void aoEscolherLinha(int linha) override;
};

} // namespace tarvelune::precos
