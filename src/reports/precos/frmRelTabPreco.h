#pragma once
#include "reports/comum/JanelaRelatorio.h"
#include "reports/precos/RelatorioTabelaPreco.h"

class QCheckBox;
class QGroupBox;
class QRadioButton;

namespace tarvelune::cadastros {
class ListaPesquisa;
}

namespace tarvelune::relatorios {

// "Relatório de Tabela de Preços de Venda e Serviços": a price list of items
// or services from a price table, the register or a client's discounts.
class frmRelTabPreco : public JanelaRelatorio {
    Q_OBJECT
public:
    explicit frmRelTabPreco(QWidget* parent = nullptr);

    QGroupBox* fraTipo = nullptr;
    QRadioButton* optTipo[2] = {};
    QGroupBox* fraOrigem = nullptr;
    QRadioButton* optOrigem[3] = {};
    QGroupBox* FraTabela = nullptr;
    cadastros::ListaPesquisa* cmbDescricao = nullptr;
    QCheckBox* chkExibir = nullptr;
    QGroupBox* fraOrdem = nullptr;
    QRadioButton* optOrdem[3] = {};

    FiltroTabelaPreco filtro() const;

public slots:
    void btnImprimir_Click();
    void btnLimpar_Click();

private:
    void escolherTipo();
    void escolherOrigem();
};

} // namespace tarvelune::relatorios
