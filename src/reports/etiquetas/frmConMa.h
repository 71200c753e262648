#pragma once
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tarvelune::relatorios {

// "Detalhes de Etiquetas": the font and the geometry of the custom label sheet.
class frmConMa : public QDialog {
    Q_OBJECT
public:
    explicit frmConMa(QWidget* parent = nullptr);

    QLabel* lblFonte = nullptr;
    QComboBox* cmbFonte = nullptr;
    QLabel* lblModelo = nullptr;
    // The numeric fields in the order of the window, with their labels.
    QLineEdit* txtTamanho = nullptr;
    QLineEdit* txtEspacoEntreLinhas = nullptr;
    QLineEdit* txtAlturaInicial = nullptr;
    QLineEdit* txtEsquerdaInicial = nullptr;
    QLineEdit* txtQuantidadeHorizontal = nullptr;
    QLineEdit* txtQuantidadeVertical = nullptr;
    QLineEdit* txtEspacoHorizontal = nullptr;
    QLineEdit* txtEspacoVertical = nullptr;
    QPushButton* btnGravar = nullptr;
    QPushButton* btnSair = nullptr;

public slots:
    void btnGravar_Click();

private:
    void mostrarModelo();
    QList<QLineEdit*> campos() const;
    QList<QLabel*> m_rotulos;
};

} // namespace tarvelune::relatorios
