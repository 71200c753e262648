#pragma once
#include "common/outcome/Resultado.h"
#include "registers/employees/DadosFuncionario.h"
#include "registers/parties/RegrasPessoa.h"

#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class QToolButton;

namespace tarvelune {
class CampoData;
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
class frmFunci : public QWidget {
    Q_OBJECT
public:
    explicit frmFunci(QWidget* parent = nullptr);

    qint64 pessoaAtual() const { return m_pessoaId; }
    bool carregarPessoa(qint64 id);

    QTabWidget* tabFuncionario = nullptr;
    // Page 0
    QRadioButton* optFisica = nullptr;
    QRadioButton* optJuridica = nullptr;
    QLabel* lblCNPJ = nullptr;
    QLineEdit* txtCNPJ = nullptr;
    QToolButton* btnBuscarCnpj = nullptr;
    QLabel* lblCodigo = nullptr;
    QLineEdit* txtCodigo = nullptr;
    QToolButton* btnBuscarCodigo = nullptr;
    QLabel* lblRazao = nullptr;
    cadastros::ListaPesquisa* cmbRazao = nullptr;
    QLabel* lblFantasia = nullptr;
    QLineEdit* txtFantasia = nullptr;
    QLabel* lblIE = nullptr;
    QLineEdit* txtIE = nullptr;
    QLabel* lblCCM = nullptr;
    QLineEdit* txtCCM = nullptr;
    QLabel* lblContato = nullptr;
    QLineEdit* txtContato = nullptr;
    QLabel* lblAtividade = nullptr;
    cadastros::ListaPesquisa* cmbAtividade = nullptr;
    QLineEdit* txtEmail = nullptr;
    QCheckBox* chkFuncionario = nullptr;
    QCheckBox* chkColaborador = nullptr;
    QCheckBox* chkComprador = nullptr;
    QCheckBox* chkVendedor = nullptr;
    QCheckBox* chkResponsavel = nullptr;
    QPlainTextEdit* txtObservacao = nullptr;
    QPushButton* btnGravar = nullptr;
    QPushButton* btnExcluir = nullptr;
    QPushButton* btnLimpar = nullptr;
    QPushButton* btnSair = nullptr;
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
    // Pages 3 to 5
    cadastros::ListaPesquisa* cmbAtividadeExercida = nullptr;
    QTableWidget* grdAtividade = nullptr;
    QPushButton* btnGravarAtividade = nullptr;
    QPushButton* btnExcluirAtividade = nullptr;
    QLineEdit* txtInstituicao = nullptr;
    QLineEdit* txtCurso = nullptr;
    QLineEdit* txtAnoConclusao = nullptr;
    QTableWidget* grdAcademico = nullptr;
    QPushButton* btnGravarAcademico = nullptr;
    QPushButton* btnExcluirAcademico = nullptr;
    cadastros::ListaPesquisa* cmbEmpresa = nullptr;
    QTableWidget* grdEmpresa = nullptr;
    QPushButton* btnGravarEmpresa = nullptr;
    QPushButton* btnExcluirEmpresa = nullptr;

public slots:
    void btnGravar_Click();
    void btnExcluir_Click();
    void btnLimpar_Click();
    void btnGravarComplemento_Click();
    void btnGravarEndereco_Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* montarGeral();
    QWidget* montarComplemento();
    QWidget* montarLista(const QString& nome, const QStringList& colunas, QTableWidget*& grade, QPushButton*& gravar,
                         QPushButton*& excluir, QWidget* campos);
    void definirTipoPessoa(int tipo);
    void limpar();
    bool carregar(const pessoas::CriterioPessoa& criterio);
    void habilitarPaginas();
    void recarregarListas();
    void mostrarComplemento(const Complemento& c);
    void marcar(const Resultado& r, const QList<QPair<QString, QPair<QWidget*, QWidget*>>>& campos);
    void excluirDaLista(QTableWidget* grade, const QString& tabela);
    int permissao() const;

    qint64 m_pessoaId = 0;
    QButtonGroup* m_tipo = nullptr;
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
};

} // namespace tarvelune::funcionarios
