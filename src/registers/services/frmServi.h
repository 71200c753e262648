#pragma once
#include "common/grid/DeclaracoesGrade.h"
#include "common/ui/JanelaRegistro.h"
#include "registers/services/AliquotasServico.h"
#include "registers/services/Servico.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace tarvelune::cadastros {
class ListaPesquisa;
}

namespace tarvelune::servicos {

// "Serviços": the service with its price, commission and tax profile on the
// first page, and its ISS rates per city on the second (usable once the
// service is stored). The service being edited is the description list's tag.
// Closing with the service page changed asks first; centred when it first
// shows; Escape closes it.
class frmServi : public JanelaRegistro {
    Q_OBJECT
public:
    explicit frmServi(QWidget* parent = nullptr);

    QTabWidget* tabServico = nullptr;
    QLabel* lblCodigo = nullptr;
    QLineEdit* txtCodigo = nullptr;
    QToolButton* btnBuscarCodigo = nullptr;
    QToolButton* btnPesquisar = nullptr;
    QLabel* lblDescricao = nullptr;
    cadastros::ListaPesquisa* cmbDescricao = nullptr;
    QLabel* lblGrupo = nullptr;
    cadastros::ListaPesquisa* cmbGrupo = nullptr;
    QLabel* lblUnidade = nullptr;
    cadastros::ListaPesquisa* cmbUnidade = nullptr;
    QLabel* lblNatureza = nullptr;
    cadastros::ListaPesquisa* cmbNatureza = nullptr;
    QLabel* lblCusto = nullptr;
    cadastros::ListaPesquisa* cmbCusto = nullptr;
    QLabel* lblValorReal = nullptr;
    QLineEdit* txtValorReal = nullptr;
    QLabel* lblPercentualComissao = nullptr;
    QLineEdit* txtPercentualComissao = nullptr;
    QLabel *lblISS = nullptr, *lblPIS = nullptr, *lblCofins = nullptr, *lblCSSL = nullptr, *lblIRRF = nullptr,
           *lblINSS = nullptr;
    QLineEdit *txtISS = nullptr, *txtPIS = nullptr, *txtCofins = nullptr, *txtCSSL = nullptr, *txtIRRF = nullptr,
              *txtINSS = nullptr;
    QGroupBox* fraRetencoes = nullptr;
    QCheckBox *chkISS = nullptr, *chkINSS = nullptr, *chkPIS = nullptr, *chkIRRF = nullptr;

    QWidget* pagAliquotas = nullptr;
    QLabel* lblCidade = nullptr;
    cadastros::ListaPesquisa* cmbCidade = nullptr;
    QLabel* lblISSDest = nullptr;
    QLineEdit* txtISSDest = nullptr;
    GradeLinhas* grdISS = nullptr;
    ModeloGrade<AliquotaCidade>* aliquotasISS = nullptr;
    PainelLinha* panISS = nullptr;
    QPushButton *btnGravarISS = nullptr, *btnExcluirISS = nullptr, *btnLimparISS = nullptr, *btnSairISS = nullptr;

    // The service loaded (0: a new one) and the city rate loaded on page 1.
    qint64 servicoAtual() const;
    qint64 aliquotaAtual() const;

    // Loads a service as a choice from the list or the search window does.
    void carregarServico(qint64 id);
    // A read shown: its failure, "not found", or the service with its rates.
    void mostrarLido(const Lido<std::optional<Servico>>& servico);
    void mostrarCarregado(const Servico& servico);
    // Loads the service of that reference as the search by reference does.
    void abrirPorReferencia(const QString& referencia);

public slots:
    void btnBuscarCodigo_Click();
    void btnPesquisar_Click();
    void btnGravar_Click() override;
    void btnExcluir_Click() override;
    void btnLimpar_Click() override;
    void cmbGrupo_LostFocus();
    void grdISS_Click(int linha);
    void btnGravarISS_Click();
    void btnExcluirISS_Click();
    void btnLimparISS_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* montarPaginaServico();
    QWidget* montarPaginaAliquotas();
    void limpar();
    void naoEncontrado();
    void limparAliquota();
    void aplicarRegraSimples();
    void mostrarServico(const Servico& servico);
    void montarGradeAliquotas();
    bool verificarCampos();
    Servico servicoDosCampos() const;

    bool m_simples = false;
};

} // namespace tarvelune::servicos
