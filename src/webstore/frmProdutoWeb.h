#pragma once
#include "registers/items/ParametrosProdutoWeb.h"

#include <QWidget>

class QListWidget;
class QPushButton;

namespace tarvelune::loja {

// "Web": the chooser of the web-store service ("Comércio Eletrônico", only
// "Tray Commerce"). Continuar closes it and opens, by the kind it was given,
// the item's web data, the item export or the sales import.
class frmProdutoWeb : public QWidget {
    Q_OBJECT
public:
    explicit frmProdutoWeb(const cadastros::ParametrosProdutoWeb& parametros, QWidget* parent = nullptr);

    QListWidget* lstComercio = nullptr;
    QPushButton* btnContinuar = nullptr;
    QPushButton* btnSair = nullptr;

public slots:
    void btnContinuar_Click();

private:
    cadastros::ParametrosProdutoWeb m_parametros;
};

} // namespace tarvelune::loja
