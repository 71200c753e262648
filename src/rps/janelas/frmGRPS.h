#pragma once
#include "rps/emissao/TiposRPS.h"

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

// "Emissão de RPS - São Paulo": the service transactions of a period, their
// receipts numbered in the series of the kind, and the receipts printed.
class frmGRPS : public QWidget {
    Q_OBJECT
public:
    explicit frmGRPS(QWidget* parent = nullptr);

    QGroupBox* fraTipoSelecao = nullptr;
    QRadioButton* optNaoEmitidos = nullptr; // optTipoSelecao 0
    QRadioButton* optEmitidos = nullptr;    // optTipoSelecao 1
    QGroupBox* fraPeriodo = nullptr;
    QLabel* lblDataInicial = nullptr;
    CampoData* txtDataInicial = nullptr;
    QLabel* lblDataFinal = nullptr;
    CampoData* txtDataFinal = nullptr;
    QGroupBox* fraTipoDocumento = nullptr;
    QRadioButton* optTipoRPS[3] = {};       // TipoRPS 1 to 3
    QLabel* lblMunicipio = nullptr;
    QLabel* lblNota = nullptr;
    QLineEdit* panNota = nullptr;
    ListaTransacoesRPS* lstItens = nullptr;
    QProgressBar* prgProgresso = nullptr;
    QCheckBox* chkTodas = nullptr;
    QPushButton* btnGerarRPS = nullptr;
    QPushButton* btnImprimir = nullptr;
    QPushButton* btnImpressora = nullptr;
    QPushButton* btnSair = nullptr;

    bool emitidos() const;
    // The kind chosen; none in the "Emitidos" mode.
    std::optional<TipoRPS> tipo() const;

public slots:
    void optTipoSelecao_Click();
    void btnGerarRPS_Click();
    void btnImprimir_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool mfConsistir();
    void montarLista();
    // The checks move the focus on, and leaving a date rebuilds the list: not again while it runs.
    bool m_montando = false;
    void proporNumero();

    TiposHabilitados m_tipos;
    QString m_formatacao;
    bool m_mostrada = false;
};

} // namespace tarvelune::rps
