#pragma once
#include "notes/windows/ParametrosLayoutNota.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tarvelune::notas {

// "Ajustes da Nota Fiscal": moves every layout row of the note type of the
// current unit by a number of twips down (line) and right (column); negative
// values move up and left. Writes under the permission of the window that
// opened it.
class frmANF : public QDialog {
    Q_OBJECT
public:
    explicit frmANF(const ParametrosLayoutNota& parametros, QWidget* parent = nullptr);

    QLabel* lblHorizontal = nullptr;
    QLineEdit* txtHorizontal = nullptr; // lines
    QLabel* lblVertical = nullptr;
    QLineEdit* txtVertical = nullptr;   // columns
    QPushButton* btnGravar = nullptr;
    QPushButton* btnSairProduto = nullptr;

public slots:
    void btnGravar_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    int m_tipoNota;
    int m_permissao;
    bool m_posicionada = false;
};

} // namespace tarvelune::notas
