#pragma once
#include <QWidget>

class QLabel;
class QPushButton;

namespace tarvelune::cadastros {
class ListaPesquisa;
}

namespace tarvelune::precos {

// "Duplicar Tabelas de Preço": copies the prices of one table into another.
// The chosen tables are the lists' tags.
class frmCTpre : public QWidget {
    Q_OBJECT
public:
    explicit frmCTpre(QWidget* parent = nullptr);

    QLabel* lblOrigem = nullptr;
    cadastros::ListaPesquisa* cmbOrigem = nullptr;
    QLabel* lblDestino = nullptr;
    cadastros::ListaPesquisa* cmbDestino = nullptr;
    QPushButton* btnGravar = nullptr;
    QPushButton* btnSair = nullptr;

public slots:
    void btnGravar_Click();

private:
    void limpar();
};

} // namespace tarvelune::precos
