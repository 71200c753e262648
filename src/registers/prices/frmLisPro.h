#pragma once
#include "registers/prices/JanelaListaPrecos.h"
#include "registers/prices/ParametrosListaPrecos.h"

namespace tarvelune::precos {

// The search list the item and service windows open: only the class its
// caption names, the search running as the text is typed. "Requisitar" or a
// double click hands the row's key back to the opener and closes.
class frmLisPro : public JanelaListaPrecos {
    Q_OBJECT
public:
    explicit frmLisPro(const ParametrosListaProdutos& parametros, QWidget* parent = nullptr);

public slots:
    void btnRequisitar_Click();

signals:
    void escolhido(qint64 chave);

protected:
    void aoEscolherLinha(int linha) override;
};

} // namespace tarvelune::precos
