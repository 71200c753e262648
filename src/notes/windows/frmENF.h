#pragma once
#include "notes/emissao/CandidatosNota.h"
#include "notes/emissao/PreparacaoNotas.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tarvelune {
class CampoData;
class CampoHora;
}

namespace tarvelune::notas {

// "Emissão de Notas Fiscais": the unit's transactions without a note, the
// next number of the chosen entry's series, the exit date and time; a test
// run that records nothing, and a real run after which the user says whether
// every note came out right: only then are the notes recorded. Each run can
// be seen first over the form, and saved as a PDF.
class frmENF : public QWidget {
    Q_OBJECT
public:
    explicit frmENF(QWidget* parent = nullptr);

    QLabel* lblModeloNF = nullptr;
    QComboBox* cmbModeloNF = nullptr;
    QLabel* lblTipoNF = nullptr;
    QComboBox* cmbTipoNF = nullptr;
    QLabel* lblTransacao = nullptr;
    QListWidget* lstTransacao = nullptr;
    QCheckBox* chkTodas = nullptr;
    QLabel* lblNota = nullptr;
    QLineEdit* panNota = nullptr;
    QLabel* lblSaida = nullptr;
    CampoData* txtDataSaida = nullptr;
    CampoHora* txtHoraSaida = nullptr;
    QCheckBox* chkVisualizar = nullptr;
    QPushButton* btnImprimir = nullptr;
    QPushButton* btnTestar = nullptr;
    QPushButton* btnImpressora = nullptr;
    QPushButton* btnSair = nullptr;

    const QList<CandidatoNota>& candidatos() const { return m_candidatos; }
    int tipoNotaSelecionado() const;

public slots:
    void cmbTipoNF_Click();
    void lstTransacao_Click();
    void chkTodas_Click();
    void btnImprimir_Click();
    void btnTestar_Click();
    void btnImpressora_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void msMontarListaTransacao();
    // The next number of the series of a transaction kind, in the unit's picture.
    QString mfConsultarProximaNota(int tipoTransacao);
    bool verificar();
    void msImprimirNota(bool teste);
    // The unit's model for the chosen note type is electronic (and the NF-e
    // subsystem is there): the run makes NF-e instead of printing.
    bool modeloEletronico() const;
    void msEmitirNFe();
    QList<EscolhaNota> escolhidas() const;
    // Refuses, on the list, a run with no transaction chosen.
    bool exigirEscolha(const QList<EscolhaNota>& escolhas);
    int tipoDaAtual() const;

    QList<CandidatoNota> m_candidatos;
    bool m_posicionada = false;
};

} // namespace tarvelune::notas
