#pragma once
#include "common/grid/ModeloGrade.h"
#include "registers/parties/PesquisaPessoas.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace tarvelune {
class GradeLinhas;
}
namespace tarvelune::cadastros {
class ListaPesquisa;
}

namespace tarvelune::pessoas {

// "Pesquisar Clientes / Fornecedores / Transportadores": finds parties by the
// criteria (Montar) or as the user types in the key word, and hands the one
// chosen (double click or Enter) to the party window.
class frmBCli : public QDialog {
    Q_OBJECT
public:
    explicit frmBCli(QWidget* parent = nullptr);

    // Opened from the party window: the choice is only announced; otherwise
    // the party window opens with it.
    void executar();

    // The criteria the controls hold.
    CriteriosPesquisa criterios() const;
    // How many rows the grid shows at most (the first screens).
    static constexpr int kLimite = 200;

    QCheckBox* chkCliente = nullptr;
    QCheckBox* chkFornecedor = nullptr;
    QCheckBox* chkTransportador = nullptr;
    QRadioButton* optFisica = nullptr;    // optTipoPessoa(0)
    QRadioButton* optJuridica = nullptr;  // optTipoPessoa(1)
    QRadioButton* optTodas = nullptr;     // optTipoPessoa(2)
    QList<QRadioButton*> optDados;
    QComboBox* cmbCampoDados = nullptr;
    QLineEdit* txtCampo = nullptr;
    QLineEdit* txtLocalizar = nullptr;
    cadastros::ListaPesquisa* cmbAtividade = nullptr;
    cadastros::ListaPesquisa* cmbEstado = nullptr;
    cadastros::ListaPesquisa* cmbCidade = nullptr;
    cadastros::ListaPesquisa* cmbBairro = nullptr;
    cadastros::ListaPesquisa* cmbTipoPagamento = nullptr;
    cadastros::ListaPesquisa* cmbCondicao = nullptr;
    cadastros::ListaPesquisa* cmbVendedor = nullptr;
    cadastros::ListaPesquisa* cmbTransportador = nullptr;
    QPushButton* btnMontar = nullptr;
    QPushButton* btnSair = nullptr;
    // The parties found: hidden identifier, "Classe", "Tipo", "Cnpj/Cpf",
    // "Código", "Razão Social/Nome".
    GradeLinhas* grdPessoa = nullptr;
    ModeloGrade<PessoaEncontrada>* pessoas = nullptr;
    QLabel* lblQuantidade = nullptr;

signals:
    void escolhido(qint64 pessoaId);

public slots:
    void btnMontar_Click();
    void localizar();
    void grdPessoa_DblClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void optDados_Click(int grupo);
    void mostrar(const QList<PessoaEncontrada>& encontradas);

    void cmbCampoDados_Click();

    QLabel* lblPalavra = nullptr;
    QButtonGroup* m_tipo = nullptr;
    QButtonGroup* m_dados = nullptr;
    QTimer* m_digitacao = nullptr;
    bool m_abrirCadastro = true;
};

} // namespace tarvelune::pessoas
