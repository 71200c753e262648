#pragma once
#include "rps/arquivo/ExportacaoNFe.h"

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace tarvelune {
class CampoData;
}

namespace tarvelune::rps {

class ListaTransacoesRPS;

// "Geração do Arquivo de NFe - Serviços": the positional batch file of a
// period for the municipality, in mode "Transação" or "RPS - Lote"; after
// writing it asks whether the municipality accepted it and keeps or undoes
// the numbers given.
class frmGNFSE : public QWidget {
    Q_OBJECT
public:
    explicit frmGNFSE(QWidget* parent = nullptr);

    QGroupBox* fraTipoSelecao = nullptr;
    QRadioButton* optTransacao = nullptr;   // optTipoSelecao 0
    QRadioButton* optLote = nullptr;        // optTipoSelecao 1
    QGroupBox* fraPeriodo = nullptr;
    QLabel* lblDataInicial = nullptr;
    CampoData* txtDataInicial = nullptr;
    QLabel* lblDataFinal = nullptr;
    CampoData* txtDataFinal = nullptr;
    QGroupBox* fraTipoDocumento = nullptr;
    QRadioButton* optNFS[3] = {};
    QLabel* lblMunicipio = nullptr;
    QLabel* lblNota = nullptr;
    QLineEdit* panNota = nullptr;
    QLabel* lblPasta = nullptr;
    QLineEdit* txtPasta = nullptr;
    ListaTransacoesRPS* lstItens = nullptr;
    QProgressBar* prgProgresso = nullptr;
    QCheckBox* chkTodas = nullptr;
    QPushButton* btnExportar = nullptr;
    QPushButton* btnSair = nullptr;

    ModoArquivo modo() const;

public slots:
    void optTipoSelecao_Click();
    void btnExportar_Click();

private:
    bool mfConsistir();
    void montarLista();
    // The checks move the focus on, and leaving a date rebuilds the list: not again while it runs.
    bool m_montando = false;
    void proporNumero();
};

} // namespace tarvelune::rps
