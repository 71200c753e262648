#pragma once
#include "registers/pickers/Escolhas.h"

#include <QDialog>

class QPushButton;
class QTableWidget;

namespace tarvelune::cadastros {

// "Consulta Pacote e Kit's de Venda": the sales packs with the quantity of
// their items; Requisitar (or a double click) hands back the current one.
class frmCoPacte : public QDialog {
    Q_OBJECT
public:
    explicit frmCoPacte(QWidget* parent = nullptr);

    QTableWidget* grdPacote = nullptr;
    QPushButton* btnRequisitar = nullptr;
    QPushButton* btnSair = nullptr;

public slots:
    void btnRequisitar_Click();

signals:
    void escolhido(const tarvelune::cadastros::EscolhaPacote& escolha);
};

} // namespace tarvelune::cadastros
