#pragma once
#include "rps/emissao/TiposRPS.h"
#include "rps/janelas/JanelaRPS.h"


namespace tarvelune::rps {

// "Emissão de RPS - São Paulo": the service transactions of a period, their
// receipts numbered in the series of the kind, and the receipts printed.
class frmGRPS : public JanelaRPS {
    Q_OBJECT
public:
    explicit frmGRPS(QWidget* parent = nullptr);

    QRadioButton* optNaoEmitidos = nullptr; // optTipoSelecao 0
    QRadioButton* optEmitidos = nullptr;    // optTipoSelecao 1
    QRadioButton* optTipoRPS[3] = {};       // TipoRPS 1 to 3
    QPushButton* btnGerarRPS = nullptr;
    QPushButton* btnImprimir = nullptr;
    QPushButton* btnImpressora = nullptr;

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
    void preencherLista() override;
    void proporNumero();

    TiposHabilitados m_tiposHabilitados;
    bool m_mostrada = false;
};

} // namespace tarvelune::rps
