#pragma once
#include "common/grid/ModeloGrade.h"
#include "common/messages/MostrarResultado.h"
#include "common/ui/JanelaRegistro.h"
#include "registers/employees/DadosFuncionario.h"
#include "registers/parties/PainelPessoa.h"
#include "registers/parties/RegrasPessoa.h"

#include <QHash>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace tarvelune {
class CampoData;
class GradeLinhas;
class PainelLinha;
}
namespace tarvelune::cadastros {
class ListaPesquisa;
}
namespace tarvelune::pessoas {
class PaginaEndereco;
}

namespace tarvelune::funcionarios {

// "Funcionários / Colaboradores / Responsáveis": people who work for the
// company or answer for a client, with their employment data, commercial
// address, activities, education and the companies they answer for.
// Closing with the general page changed asks first; Escape closes it as Sair
// does.
class frmFunci : public JanelaRegistro, public pessoas::PainelPessoa {
    Q_OBJECT
public:
    explicit frmFunci(QWidget* parent = nullptr);

    qint64 pessoaAtual() const { return m_pessoaId; }
    bool carregarPessoa(qint64 id);

    QTabWidget* tabFuncionario = nullptr;
    // Page 0: the person's controls (PainelPessoa), and:
    QCheckBox* chkFuncionario = nullptr;
    QCheckBox* chkColaborador = nullptr;
    QCheckBox* chkComprador = nullptr;
    QCheckBox* chkVendedor = nullptr;
    QCheckBox* chkResponsavel = nullptr;
    QPlainTextEdit* txtObservacao = nullptr;
    // Page 1
    cadastros::ListaPesquisa* cmbBanco = nullptr;
    QLineEdit* txtAgencia = nullptr;
    QLineEdit* txtNumeroConta = nullptr;
    QRadioButton* optCLT = nullptr;
    QRadioButton* optPrestador = nullptr;
    cadastros::ListaPesquisa* cmbCentroCusto = nullptr;
    QLineEdit* txtRegistro = nullptr;
    QLineEdit* txtInscricao = nullptr;
    QLineEdit* txtCTPS = nullptr;
    QLineEdit* txtSerieCTPS = nullptr;
    cadastros::ListaPesquisa* cmbInstrucao = nullptr;
    cadastros::ListaPesquisa* cmbFuncao = nullptr;
    QLineEdit* txtSalario = nullptr;
    CampoData* txtAdmissao = nullptr;
    CampoData* txtDemissao = nullptr;
    QLineEdit* txtComissao = nullptr;
    CampoData* txtNascimento = nullptr;
    QPushButton* btnGravarComplemento = nullptr;
    // Page 2
    pessoas::PaginaEndereco* paginaEndereco = nullptr;
    // Pages 3 to 5: a grid of the person's lines, and the fields of the line
    // chosen in it (or of a new one) with their own Gravar, Excluir and Limpar.
    GradeLinhas* grdAtividade = nullptr;
    ModeloGrade<AtividadeExercida>* atividades = nullptr;
    PainelLinha* panAtividade = nullptr;
    cadastros::ListaPesquisa* cmbAtividadeExercida = nullptr;
    QPushButton* btnGravarAtividade = nullptr;
    QPushButton* btnExcluirAtividade = nullptr;
    QPushButton* btnLimparAtividade = nullptr;
    GradeLinhas* grdAcademico = nullptr;
    ModeloGrade<Formacao>* formacoes = nullptr;
    PainelLinha* panAcademico = nullptr;
    QLineEdit* txtInstituicao = nullptr;
    QLineEdit* txtCurso = nullptr;
    QLineEdit* txtAnoConclusao = nullptr;
    QPushButton* btnGravarAcademico = nullptr;
    QPushButton* btnExcluirAcademico = nullptr;
    QPushButton* btnLimparAcademico = nullptr;
    GradeLinhas* grdEmpresa = nullptr;
    ModeloGrade<EmpresaResponsavel>* empresas = nullptr;
    PainelLinha* panEmpresa = nullptr;
    cadastros::ListaPesquisa* cmbEmpresa = nullptr;
    QPushButton* btnGravarEmpresa = nullptr;
    QPushButton* btnExcluirEmpresa = nullptr;
    QPushButton* btnLimparEmpresa = nullptr;

public slots:
    void btnGravar_Click() override;
    void btnExcluir_Click() override;
    void btnLimpar_Click() override;
    void btnGravarComplemento_Click();
    void btnGravarEndereco_Click();
    void grdAtividade_Click(int linha);
    void btnGravarAtividade_Click();
    void btnExcluirAtividade_Click();
    void btnLimparAtividade_Click();
    void grdAcademico_Click(int linha);
    void btnGravarAcademico_Click();
    void btnExcluirAcademico_Click();
    void btnLimparAcademico_Click();
    void grdEmpresa_Click(int linha);
    void btnGravarEmpresa_Click();
    void btnExcluirEmpresa_Click();
    void btnLimparEmpresa_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* montarGeral();
    QWidget* montarComplemento();
    // The pages of the lists (in frmFunciListas.cpp).
    QWidget* montarAtividades();
    QWidget* montarAcademico();
    QWidget* montarEmpresas();
    void limparAtividade();
    void limparFormacao();
    void limparEmpresa();
    // Deletes the line of a list after the question; true when it went.
    bool excluirLinha(const QString& tabela, qint64 linhaId);
    void definirTipoPessoa(int tipo);
    void limpar();
    bool carregar(const pessoas::CriterioPessoa& criterio);
    void habilitarPaginas();
    void recarregarListas();
    void mostrarComplemento(const Complemento& c);
    // Shows a rule's outcome on the field of the column it names.
    void marcar(const Resultado& r, const QHash<QString, CampoNaTela>& campos);

    qint64 m_pessoaId = 0;
    // The line of each list being edited; 0 for a new one.
    qint64 m_atividadeId = 0;
    qint64 m_formacaoId = 0;
    qint64 m_empresaId = 0;
    QLabel* lblBanco = nullptr;
    QLabel* lblAgencia = nullptr;
    QLabel* lblNumeroConta = nullptr;
    QLabel* lblRegistro = nullptr;
    QLabel* lblInscricao = nullptr;
    QLabel* lblCTPS = nullptr;
    QLabel* lblInstrucao = nullptr;
    QLabel* lblFuncao = nullptr;
    QLabel* lblSalario = nullptr;
    QLabel* lblAdmissao = nullptr;
    QLabel* lblComissao = nullptr;
    QLabel* lblNascimento = nullptr;
    QLabel* lblAtividadeExercida = nullptr;
    QLabel* lblInstituicao = nullptr;
    QLabel* lblCurso = nullptr;
    QLabel* lblAnoConclusao = nullptr;
    QLabel* lblEmpresa = nullptr;
};

} // namespace tarvelune::funcionarios
