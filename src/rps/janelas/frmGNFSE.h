#pragma once
#include "rps/arquivo/ExportacaoNFe.h"
#include "rps/janelas/JanelaRPS.h"


namespace tarvelune::rps {

// "Geração do Arquivo de NFe - Serviços": the positional batch file of a
// period for the municipality, in mode "Transação" or "RPS - Lote"; after
// writing it asks whether the municipality accepted it and keeps or undoes
// the numbers given.
class frmGNFSE : public JanelaRPS {
    Q_OBJECT
public:
    explicit frmGNFSE(QWidget* parent = nullptr);

    QRadioButton* optTransacao = nullptr;   // optTipoSelecao 0
    QRadioButton* optLote = nullptr;        // optTipoSelecao 1
    QRadioButton* optNFS[3] = {};
    QLabel* lblPasta = nullptr;
    QLineEdit* txtPasta = nullptr;
    QPushButton* btnExportar = nullptr;

    ModoArquivo modo() const;

public slots:
    void optTipoSelecao_Click();
    void btnExportar_Click();

private:
    bool mfConsistir();
    void preencherLista() override;
    void proporNumero();
};

} // namespace tarvelune::rps
