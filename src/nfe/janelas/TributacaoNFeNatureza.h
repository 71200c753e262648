#pragma once
#include "common/grid/DeclaracoesGrade.h"
#include "nfe/cadastros/TributacaoNatureza.h"
#include "registers/pattern/ComplementoCadastro.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;

namespace tarvelune {
class GradeComPainel;
}
namespace tarvelune::cadastros {
class ListaPesquisa;
}

namespace tarvelune::nfe {

// The "NF-e" page of the natures window: the taxation the electronic note
// gives every item of the nature (ICMS CST or CSOSN, PIS and COFINS) and, in
// a grid, the items taxed otherwise. The rows change in memory (the panel's
// Aplicar, Excluir, Limpar); the nature's Gravar writes them with it.
class TributacaoNFeNatureza : public cadastros::ComplementoCadastro {
    Q_OBJECT
public:
    explicit TributacaoNFeNatureza(QWidget* parent);

    // Every item of the nature.
    QLabel* lblCSTICMS = nullptr;
    QComboBox* cmbCSTICMS = nullptr;
    QLabel* lblCSOSN = nullptr;
    QComboBox* cmbCSOSN = nullptr;
    QLabel* lblCSTPIS = nullptr;
    QComboBox* cmbCSTPIS = nullptr;
    QLabel* lblAliquotaPIS = nullptr;
    QLineEdit* txtAliquotaPIS = nullptr;
    QLabel* lblCSTCOFINS = nullptr;
    QComboBox* cmbCSTCOFINS = nullptr;
    QLabel* lblAliquotaCOFINS = nullptr;
    QLineEdit* txtAliquotaCOFINS = nullptr;

    // The exceptions: the grid and the fields of the row being edited.
    GradeLinhas* grdExcecao = nullptr;
    ModeloGrade<TributacaoItemNFe>* excecoes = nullptr;
    PainelLinha* panExcecao = nullptr;
    QLabel* lblItemExcecao = nullptr;
    cadastros::ListaPesquisa* cmbItemExcecao = nullptr;
    QLabel* lblCSTICMSExcecao = nullptr;
    QComboBox* cmbCSTICMSExcecao = nullptr;
    QLabel* lblCSOSNExcecao = nullptr;
    QComboBox* cmbCSOSNExcecao = nullptr;
    QLabel* lblCSTPISExcecao = nullptr;
    QComboBox* cmbCSTPISExcecao = nullptr;
    QLabel* lblAliquotaPISExcecao = nullptr;
    QLineEdit* txtAliquotaPISExcecao = nullptr;
    QLabel* lblCSTCOFINSExcecao = nullptr;
    QComboBox* cmbCSTCOFINSExcecao = nullptr;
    QLabel* lblAliquotaCOFINSExcecao = nullptr;
    QLineEdit* txtAliquotaCOFINSExcecao = nullptr;

    QString titulo() const override;
    void carregar(qint64 natureza) override;
    bool verificar() override;
    cadastros::EscritaComplementar escrita() const override;
    bool alterado() const override;
    CampoNaTela campoNaTela(const QString& coluna) const override;

    // The taxation as the page holds it.
    TributacaoNatureza tributacaoDaTela() const;

public slots:
    void grdExcecao_Click(int linha);
    void btnGravarExcecao_Click();
    void btnExcluirExcecao_Click();
    void btnLimparExcecao_Click();

private:
    struct CamposTributacao {
        QComboBox* cst;
        QComboBox* csosn;
        QComboBox* pis;
        QLineEdit* aliquotaPIS;
        QComboBox* cofins;
        QLineEdit* aliquotaCOFINS;
    };
    struct RotulosTributacao {
        QLabel* cst;
        QLabel* csosn;
        QLabel* pis;
        QLabel* aliquotaPIS;
        QLabel* cofins;
        QLabel* aliquotaCOFINS;
    };
    static void dispor(QGridLayout* grade, const CamposTributacao& campos, const RotulosTributacao& rotulos, int linha);
    static TributacaoItemNFe lerCampos(const CamposTributacao& campos);
    static void mostrarCampos(const CamposTributacao& campos, const TributacaoItemNFe& t);
    void montarTodos();
    void montarExcecoes();

    int m_linha = -1; // the exception being edited; -1 for a new one
    TributacaoNatureza m_carregada;
};

} // namespace tarvelune::nfe
