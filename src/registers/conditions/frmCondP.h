#pragma once
#include "common/messages/MostrarResultado.h"
#include "common/ui/JanelaRegistro.h"
#include "registers/conditions/CondicaoPagamento.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace tarvelune::cadastros {
class ListaPesquisa;
}

namespace tarvelune::condicoes {

// "Condições de Pagamento": how a sale's total is split into installments,
// with a preview of the installments of an amount. Closing with the condition
// changed asks first; it first shows centred across and at the top; Escape
// closes it.
class frmCondP : public JanelaRegistro {
    Q_OBJECT
public:
    explicit frmCondP(QWidget* parent = nullptr);

    qint64 condicaoAtual() const { return m_condicaoId; }
    void carregarCondicao(qint64 id);
    // The condition the fields hold.
    CondicaoPagamento condicaoDigitada() const;

    cadastros::ListaPesquisa* cmbTipoPagamento = nullptr;
    QLabel* lblDescricao = nullptr;
    cadastros::ListaPesquisa* cmbDescricao = nullptr;
    QGroupBox* fraEntrada = nullptr;
    QRadioButton* optEntrada[3] = {};
    QLineEdit* txtPercentualEntrada = nullptr;
    QLabel* lblQuantidade = nullptr;
    QLineEdit* txtQuantidade = nullptr;
    QLabel* lblPeriodo = nullptr;
    QLineEdit* txtPeriodo = nullptr;
    QLabel* lblDias = nullptr;
    QLabel* lblDiasPrimeira = nullptr;
    QLineEdit* txtDiasPrimeira = nullptr;
    QGroupBox* fraJuros = nullptr;
    QRadioButton* optTipoJuros[3] = {};
    QGroupBox* fraTaxa = nullptr;
    QLineEdit* txtTaxa = nullptr;
    QCheckBox* chkBaixa = nullptr;
    QGroupBox* fraConta = nullptr;
    QRadioButton* optConta[2] = {};
    cadastros::ListaPesquisa* cmbConta = nullptr;
    QToolButton* btnBuscarConta = nullptr;
    QLineEdit* txtValorSimulacao = nullptr;
    QLabel* lblSimulacao = nullptr;

public slots:
    void btnGravar_Click() override;
    void btnExcluir_Click() override;
    void btnLimpar_Click() override;
    void atualizarSimulacao();

protected:
    void aoMostrarPrimeiraVez() override;

private:
    void limpar();
    void optEntrada_Click(int indice);
    void optTipoJuros_Click(int indice);
    void chkBaixa_Click(bool marcado);
    bool verificarCampos();
    // The field a rule names (a column), with its label.
    CampoNaTela campoNaTela(const QString& coluna) const;
    qint64 tipoEscolhido() const;

    qint64 m_condicaoId = 0;
    QButtonGroup* m_entrada = nullptr;
    QButtonGroup* m_juros = nullptr;
    QButtonGroup* m_conta = nullptr;
};

} // namespace tarvelune::condicoes
