#pragma once
#include "registers/pattern/frmCadastro.h"

#include "common/grid/ModeloGrade.h"
#include "registers/currencies/RegrasIndice.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace tarvelune {
class CampoData;
class GradeLinhas;
class PainelLinha;
}

namespace tarvelune::cadastros {

// Currencies on the pattern's page, and on a second page the exchange rates
// of the loaded currency: a grid, the date and the value, with their own
// buttons. A saved rate may update the item values in this currency.
class frmtmoed : public frmCadastro {
    Q_OBJECT
public:
    explicit frmtmoed(QWidget* parent = nullptr);

    QTabWidget* tabMoeda = nullptr;
    GradeLinhas* grdIndice = nullptr;
    ModeloGrade<IndiceMonetario>* indices = nullptr;
    PainelLinha* panIndice = nullptr;
    QLabel* lblData = nullptr;
    CampoData* txtData = nullptr;
    QLabel* lblValorReais = nullptr;
    QLineEdit* txtValorReais = nullptr;
    QPushButton* btnGravarIndice = nullptr;
    QPushButton* btnExcluirIndice = nullptr;
    QPushButton* btnLimparIndice = nullptr;
    QPushButton* btnSairIndice = nullptr;

    // The rate being edited (the date field's tag); 0 for a new one.
    qint64 indiceAtual() const;

public slots:
    void grdIndice_Click(int linha);
    void btnGravarIndice_Click();
    void btnExcluirIndice_Click();
    void btnLimparIndice_Click();

protected:
    void aposCarregar(qint64 id, const QVariantMap& valores) override;
    void aoLimpar() override;
    CampoNaTela campoNaTela(const QString& coluna) const override;

private:
    void montarGrade();
    void limparIndice();
    void montarPaginaIndices(QWidget* pagina);
};

} // namespace tarvelune::cadastros
