#pragma once
#include "registers/pattern/frmCadastro.h"

#include "common/grid/ModeloGrade.h"
#include "registers/routes/RegrasRoteiro.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tarvelune {
class GradeLinhas;
class PainelLinha;
}

namespace tarvelune::cadastros {

class ListaPesquisa;

// Delivery routes: the route on the pattern, and below it the grid of its
// neighbourhoods in visiting order, with their own fields and buttons.
class frmRotei : public frmCadastro {
    Q_OBJECT
public:
    explicit frmRotei(QWidget* parent = nullptr);

    GradeLinhas* grdBairro = nullptr;
    ModeloGrade<BairroRoteiro>* bairros = nullptr;
    PainelLinha* panBairro = nullptr;
    QLabel* lblBairro = nullptr;
    ListaPesquisa* cmbBairro = nullptr;
    QLabel* lblSequencia = nullptr;
    QLineEdit* txtSequencia = nullptr;
    QPushButton* btnGravarBairro = nullptr;
    QPushButton* btnExcluirBairro = nullptr;
    QPushButton* btnLimparBairro = nullptr;

    // The entry being edited (the list's tag); 0 for a new one.
    qint64 bairroAtual() const;

public slots:
    void grdBairro_Click(int linha);
    void btnGravarBairro_Click();
    void btnExcluirBairro_Click();
    void btnLimparBairro_Click();

protected:
    void aposCarregar(qint64 id, const QVariantMap& valores) override;
    void aoLimpar() override;
    CampoNaTela campoNaTela(const QString& coluna) const override;

private:
    void montarGrade();
    void limparBairro();
};

} // namespace tarvelune::cadastros
