#pragma once
#include "reports/comum/CamposPeriodo.h"
#include "reports/comum/JanelaRelatorio.h"
#include "reports/itens/RankingItens.h"

class QGroupBox;
class QRadioButton;

namespace tarvelune::relatorios {

// "Relatório de Ranking de Itens de Estoque": the items moved in a period of
// entries, the largest first by value or by quantity.
class frmRelRI : public JanelaRelatorio {
    Q_OBJECT
public:
    explicit frmRelRI(QWidget* parent = nullptr);

    QGroupBox* fraTipo = nullptr;
    QRadioButton* optTipo[2] = {};
    CamposPeriodo periodo; // fraPeriodo

    FiltroRanking filtro() const;

public slots:
    void btnImprimir_Click();
};

} // namespace tarvelune::relatorios
