#pragma once
#include "common/grid/DeclaracoesGrade.h"
#include "registers/pickers/Escolhas.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tarvelune::cadastros {

class ListaPesquisa;

// "Consulta por Compatibilidade": the items that can take the place of a
// chosen one; Requisitar (or a double click) hands back the reference of
// the row clicked.
class frmCoCom : public QDialog {
    Q_OBJECT
public:
    explicit frmCoCom(QWidget* parent = nullptr);

    QLabel* lblItemCom = nullptr;
    QLineEdit* txtItemCom = nullptr;
    QPushButton* btnRaioItemCom = nullptr;
    QLabel* lblItem = nullptr;
    ListaPesquisa* cmbItemCom = nullptr;
    GradeLinhas* grdCompatibilidade = nullptr;
    ModeloGrade<ItemCompativel>* compativeis = nullptr;
    QPushButton* btnRequisitar = nullptr;
    QPushButton* btnLimpar = nullptr;
    QPushButton* btnSair = nullptr;

    // The reference of the row clicked last; empty for none.
    QString escolhaAtual() const { return m_codigo; }

public slots:
    void btnRaioItemCom_Click();
    void btnRequisitar_Click();
    void btnLimpar_Click();

signals:
    void escolhido(const tarvelune::cadastros::EscolhaCompativel& escolha);

private:
    void montarGrade(qint64 produto);
    QString m_codigo;
};

} // namespace tarvelune::cadastros
