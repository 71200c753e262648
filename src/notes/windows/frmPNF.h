#pragma once
#include "notes/windows/ParametrosLayoutNota.h"

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tarvelune::notas {

// "Tamanho da Nota Fiscal": the paper the current unit prints notes on, the
// printer's own or a specific height and width in twips. Stays open after a
// save. Writes under the permission handed over by the layout window.
class frmPNF : public QDialog {
    Q_OBJECT
public:
    explicit frmPNF(const ParametrosLayoutNota& parametros, QWidget* parent = nullptr);

    QGroupBox* fraTipo = nullptr;
    QButtonGroup* optTipo = nullptr; // 0 the printer's own size, 1 specific
    QLabel* lblAltura = nullptr;
    QLineEdit* txtAltura = nullptr;
    QLabel* lblLargura = nullptr;
    QLineEdit* txtLargura = nullptr;
    QPushButton* btnGravar = nullptr;
    QPushButton* btnSairProduto = nullptr;

public slots:
    void optTipo_Click(int indice);
    void btnGravar_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void carregar();
    int m_permissao;
    bool m_posicionada = false;
};

} // namespace tarvelune::notas
