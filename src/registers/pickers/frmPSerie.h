#pragma once
#include "common/grid/DeclaracoesGrade.h"
#include "registers/pickers/Escolhas.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace tarvelune::cadastros {

// "Controle de Séries do Item": the serial numbers an item line takes, as
// many as its quantity. Double click marks or unmarks a row; Requisitar
// hands the marked ones back.
class frmPSerie : public QDialog {
    Q_OBJECT
public:
    explicit frmPSerie(const ParametrosSerie& parametros, QWidget* parent = nullptr);

    QLabel* panProduto = nullptr;
    GradeLinhas* grdProduto = nullptr;

    // A row of the grid: a serial number and whether it is marked.
    struct Linha {
        SerieDisponivel serie;
        bool marcada = false;
    };
    ModeloGrade<Linha>* series = nullptr;
    QPushButton* btnRequisitar = nullptr;
    QPushButton* btnSair = nullptr;

public slots:
    void grdProduto_DblClick(int linha);
    void btnRequisitar_Click();

signals:
    void escolhido(const tarvelune::cadastros::EscolhaSerie& escolha);

private:
    ParametrosSerie m_parametros;
};

} // namespace tarvelune::cadastros
