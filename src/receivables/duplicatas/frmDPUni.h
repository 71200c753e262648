#pragma once
#include "receivables/duplicatas/Unificacao.h"

#include <QList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace tarvelune {
class CampoData;
namespace cadastros {
class ListaPesquisa;
}
} // namespace tarvelune

namespace tarvelune::duplicatas {

// "Emissão de Duplicatas Unificada / Avulsas": a duplicata replacing open
// duplicatas of one party (their exact sum), or a single one of no
// transaction. It is printed on rptDupli after the preview and written, with
// the replaced ones marked unified, only once the user confirms the print.
class frmDPUni : public QWidget {
    Q_OBJECT
public:
    explicit frmDPUni(QWidget* parent = nullptr);

    QRadioButton* optTipoGeracao0 = nullptr; // "Duplicatas Emitidas"
    QRadioButton* optTipoGeracao1 = nullptr; // "Avulsa"
    QLabel* lblCusto = nullptr;
    QComboBox* cmbCusto = nullptr;
    QLabel* lblCliente = nullptr;
    QLineEdit* txtCliente = nullptr;
    QPushButton* btnRaioCliente = nullptr;
    cadastros::ListaPesquisa* cmbCliente = nullptr;
    QTreeWidget* lstLancamentos = nullptr;
    QCheckBox* chkSelecionaTodos = nullptr;
    QGroupBox* fraNovaDp = nullptr;
    QLabel* lblDataEmissao = nullptr;
    CampoData* txtDataEmissao = nullptr;
    QLabel* lblDataVencimento = nullptr;
    CampoData* txtDataVencimento = nullptr;
    QLabel* lblNumeroDuplicata = nullptr;
    QLineEdit* txtNumeroDuplicata = nullptr;
    QLabel* lblValorDuplicata = nullptr;
    QLineEdit* txtValorDuplicata = nullptr;
    QLabel* panValorDuplicata = nullptr;
    QPushButton* btnImprimir = nullptr;
    QPushButton* btnLimpar = nullptr;
    QPushButton* btnSair = nullptr;

    ModoDuplicata modo() const;
    // The duplicatas checked in the list.
    QList<DuplicataAberta> marcadas() const;

public slots:
    void limpar();
    void escolherCliente(qint64 pessoa);
    void btnRaioCliente_Click();
    void chkSelecionaTodos_Click();
    void btnImprimir_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void mudarModo();
    void montarLista();
    void atualizarTotal();
    bool camposConferidos();
    NovaDuplicata pedido() const;

    QList<DuplicataAberta> m_abertas;
    bool m_posicionada = false;
};

} // namespace tarvelune::duplicatas
