#pragma once
#include "common/messages/MostrarResultado.h"
#include "common/ui/JanelaRegistro.h"
#include "registers/parties/DadosPessoa.h"
#include "registers/parties/PainelPessoa.h"
#include "registers/parties/RegrasPessoa.h"

#include <QList>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace tarvelune {
class CampoData;
}
namespace tarvelune::cadastros {
class ListaPesquisa;
}

namespace tarvelune::pessoas {

class PaginaEndereco;
class PaginaPreferencias;
class QuadroNFePessoa;

// Clients, suppliers and carriers, or the company's operational units: the
// main data, the four address pages and the preferences page. Closing with
// the main page changed asks first; Escape closes it as Sair does.
class frmcli : public JanelaRegistro, public PainelPessoa {
    Q_OBJECT
public:
    explicit frmcli(ModoPessoa modo = ModoPessoa::Cadastro, QWidget* parent = nullptr);
    ~frmcli() override;

    ModoPessoa modo() const { return m_regras.modo(); }
    // The party being edited; 0 for a new one.
    qint64 pessoaAtual() const { return m_pessoaId; }
    // Loads a party handed over by another window (the search window).
    bool carregarPessoa(qint64 id);

    QTabWidget* tabPessoa = nullptr;
    // The person's controls (PainelPessoa), and:
    QToolButton* btnBinoculoNumero = nullptr;
    QLabel* lblDataNascimento = nullptr;
    CampoData* txtDataNascimento = nullptr;
    QLabel* lblHomePage = nullptr;
    QLineEdit* txtHomePage = nullptr;
    QLabel* lblCusto = nullptr;
    cadastros::ListaPesquisa* cmbCusto = nullptr;
    QGroupBox* fraClasse = nullptr;
    QCheckBox* chkCliente = nullptr;
    QCheckBox* chkFornecedor = nullptr;
    QCheckBox* chkTransportador = nullptr;
    // The party as an NF-e recipient (parties only: a unit emits the notes).
    QuadroNFePessoa* fraNFe = nullptr;
    QList<PaginaEndereco*> paginasEndereco;
    PaginaPreferencias* paginaPreferencias = nullptr;

public slots:
    void btnGravar_Click() override;
    void btnExcluir_Click() override;
    void btnLimpar_Click() override;
    void btnBuscarCnpj_Click();
    void btnBuscarCodigo_Click();
    void btnBinoculoNumero_Click();
    void optTipoPessoa_Click(int indice);
    void btnGravarEndereco_Click(int indice);
    void btnExcluirEndereco_Click(int indice);
    void btnGravarPreferencia_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montarPaginaPrincipal(QWidget* pagina);
    void limpar();
    bool carregar(const CriterioPessoa& criterio);
    // Enter on the document: loads the party it names when nothing is loaded
    // and it is registered; false leaves the key to the save.
    bool carregarSeCadastrado();
    void mostrar(const DadosPessoa& dados);
    DadosPessoa dadosDigitados() const;
    bool verificarCampos();
    // The field a rule names (a column), with its label.
    CampoNaTela campoNaTela(const QString& coluna) const;
    void marcarResultado(const Resultado& resultado);
    void habilitarPaginas(bool carregada);
    void definirTipoPessoa(int tipo);
    void avisarFormato(QLineEdit* campo, bool valido, const QString& aviso);
    // The indicator "contribuinte" without a State registration, marked as typed.
    void conferirIndicadorIE();

    RegrasPessoa m_regras;
    qint64 m_pessoaId = 0;
};

} // namespace tarvelune::pessoas
