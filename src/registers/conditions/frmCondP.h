#pragma once
#include "common/messages/MostrarResultado.h"
#include "common/ui/AlteracoesPendentes.h"
#include "registers/conditions/CondicaoPagamento.h"

#include <QWidget>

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
// with a preview of the installments of an amount.
class frmCondP : public QWidget {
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
    QPushButton* btnGravar = nullptr;
    QPushButton* btnExcluir = nullptr;
    QPushButton* btnLimpar = nullptr;
    QPushButton* btnSair = nullptr;

public slots:
    void btnGravar_Click();
    void btnExcluir_Click();
    void btnLimpar_Click();
    void atualizarSimulacao();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The condition as loaded, cleared or saved: closing asks when it changed.
    AlteracoesPendentes m_alteracoes{this};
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
    bool m_posicionada = false;
};

} // namespace tarvelune::condicoes
