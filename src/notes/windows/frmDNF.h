#pragma once
#include "notes/windows/ParametrosLayoutNota.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tarvelune::notas {

// The note details of the current unit and a note type: fiscal model, most
// items, number format, the layout's font, spacing of item and installment
// lines and how installments are arranged. Stays open after a save. Writes
// under the permission of the window that opened it.
class frmDNF : public QDialog {
    Q_OBJECT
public:
    explicit frmDNF(const ParametrosLayoutNota& parametros, QWidget* parent = nullptr);

    // The caption for a note type.
    static QString tituloPara(int tipoNota);

    QLabel* lblModeloNF = nullptr;
    QComboBox* cmbModeloNF = nullptr;
    QCheckBox* chkNota = nullptr;
    QLabel* lblMaximoItens = nullptr;
    QLineEdit* txtMaximoItens = nullptr;
    QLabel* lblFormatacao = nullptr;
    QLineEdit* txtFormatacao = nullptr;
    QLabel* lblFonte = nullptr;
    QComboBox* cmbFonte = nullptr;
    QLabel* lblModelo = nullptr;
    QLabel* lblSaltoItem = nullptr;
    QLineEdit* txtSaltoItem = nullptr;
    QLabel* lblSaltoLancamento = nullptr;
    QLineEdit* txtSaltoLancamento = nullptr;
    QCheckBox* chkLadoLado = nullptr;
    QGroupBox* fraAgrupamento = nullptr;
    QButtonGroup* optCampo = nullptr; // 0 unified, 1 separate
    QLabel* lblEspacamento = nullptr;
    QLineEdit* txtEspacamento = nullptr;
    QLabel* lblQtdeLinha = nullptr;
    QLineEdit* txtlQtdeLinha = nullptr;
    QLabel* lblTotal = nullptr;
    QLineEdit* txtTotal = nullptr;
    QPushButton* btnGravar = nullptr;
    QPushButton* btnSairProduto = nullptr;

public slots:
    void chkLadoLado_Click();
    void optCampo_Click(int indice);
    void cmbFonte_Click();
    void btnGravar_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void carregar();
    void habilitarGrade(bool habilitar);

    int m_tipoNota;
    int m_permissao;
    bool m_posicionada = false;
};

} // namespace tarvelune::notas
