#pragma once
#include "common/ui/JanelaRegistro.h"
#include "nfe/documento/DadosNFe.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace tarvelune {
struct CampoNaTela;
}

namespace tarvelune::nfe {

// "Configuração da NF-e (Unidade Operacional)": for each of the company's
// units, the regime (CRT), the NF-e series, the environment, the A1
// certificate file and whether the notes carry the IBS/CBS group; a button
// that tries the certificate, and the certificate's password kept in a file
// only its owner reads, or forgotten. The unit's name, CNPJ and State
// registration are shown as the company's data hold them.
class frmCNFe : public JanelaRegistro {
    Q_OBJECT
public:
    explicit frmCNFe(QWidget* parent = nullptr);

    QLabel* lblUnidade = nullptr;
    QComboBox* cmbUnidade = nullptr;
    QLabel* lblCNPJ = nullptr;
    QLineEdit* txtCNPJ = nullptr;
    QLabel* lblIE = nullptr;
    QLineEdit* txtIE = nullptr;
    QLabel* lblCRT = nullptr;
    QComboBox* cmbCRT = nullptr;
    QLabel* lblSerie = nullptr;
    QLineEdit* txtSerie = nullptr;
    QGroupBox* fraAmbiente = nullptr;
    QRadioButton* optHomologacao = nullptr;
    QRadioButton* optProducao = nullptr;
    QLabel* lblCertificado = nullptr;
    QLineEdit* txtCertificado = nullptr;
    QToolButton* btnProcurarCertificado = nullptr;
    QPushButton* btnTestarCertificado = nullptr;
    QCheckBox* chkGerarIBSCBS = nullptr;
    QGroupBox* fraSenha = nullptr;
    QLabel* lblSituacaoSenha = nullptr;
    QPushButton* btnGuardarSenha = nullptr;
    QPushButton* btnEsquecerSenha = nullptr;

    qint64 unidadeAtual() const;
    bool escolherUnidade(qint64 unidade);
    ConfiguracaoNFe configuracaoDigitada() const;

public slots:
    void btnGravar_Click() override;
    void btnExcluir_Click() override {}
    void btnLimpar_Click() override;
    void btnProcurarCertificado_Click();
    void btnTestarCertificado_Click();
    void btnGuardarSenha_Click();
    void btnEsquecerSenha_Click();

private:
    void carregar();
    void conferir(const QString& coluna);
    CampoNaTela campoNaTela(const QString& coluna) const;
    void atualizarSituacaoSenha();
    // The password for the certificate typed: the file's, the session's, or asked.
    std::optional<QString> senhaParaUsar();
};

} // namespace tarvelune::nfe
