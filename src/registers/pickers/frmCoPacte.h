#pragma once
#include "common/grid/DeclaracoesGrade.h"
#include "registers/pickers/Escolhas.h"

#include <QDialog>

class QPushButton;

namespace tarvelune::cadastros {

// "Consulta Pacote e Kit's de Venda": the sales packs with the quantity of
// their items; Requisitar (or a double click) hands back the current one.
class frmCoPacte : public QDialog {
    Q_OBJECT
public:
    explicit frmCoPacte(QWidget* parent = nullptr);

    GradeLinhas* grdPacote = nullptr;
    ModeloGrade<PacoteVenda>* pacotes = nullptr;
    QPushButton* btnRequisitar = nullptr;
    QPushButton* btnSair = nullptr;

public slots:
    void btnRequisitar_Click();

signals:
    void escolhido(const tarvelune::cadastros::EscolhaPacote& escolha);
};

} // namespace tarvelune::cadastros
