#pragma once
#include "admin/company/ParametrosEmpresa.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace tarvelune::admin {

// "Parâmetros da Empresa (Matriz)": the company's name, CNPJ, activities, tax
// regime and the switches many windows read. In the first-start mode it is
// asked before the main window opens ("&Continuar" saves and goes on, "&Sair"
// ends the program); from the menu ("&Gravar"), leaving it after saving a
// change the menus follow (the activities, the unified note) offers to restart
// the program, the other windows closed first.
class frmConfi : public QDialog {
    Q_OBJECT
public:
    explicit frmConfi(bool primeiraVez = false, QWidget* parent = nullptr);

    bool primeiraVez() const { return m_primeiraVez; }

    QGroupBox* fraNome = nullptr;
    QLineEdit* txtNome = nullptr;
    QGroupBox* fraCNPJ = nullptr;
    QLineEdit* txtCNPJ = nullptr;
    QGroupBox* fraTipoEmpresa = nullptr;
    QCheckBox* chkIndustria = nullptr;
    QCheckBox* chkComercio = nullptr;
    QCheckBox* chkServico = nullptr;
    QCheckBox* chkVendaBalcao = nullptr;
    QCheckBox* chkSimplesEstadual = nullptr;
    QLabel* lblAliquota = nullptr;
    QLineEdit* txtAliquota = nullptr;
    QLabel* lblFrete = nullptr;
    QLineEdit* txtFrete = nullptr;
    QLabel* lblEstado = nullptr;
    QComboBox* cmbEstado = nullptr;
    QTabWidget* tabParametros = nullptr;
    QCheckBox* chkNotaFiscalUnificada = nullptr;
    QCheckBox* chkBloqueioVendaNegativa = nullptr;
    QCheckBox* chkDescricaoLonga = nullptr;
    QCheckBox* chkRevendedorConsumidor = nullptr;
    QCheckBox* chkObrigatoriedadeTransporte = nullptr;
    QCheckBox* chkPermiteDuplicidadeItem = nullptr;
    QCheckBox* chkImprimirDescontoEspecial = nullptr;
    QCheckBox* chkAliquotaICMSProduto = nullptr;
    QCheckBox* chkImpressoraFiscal = nullptr;
    QCheckBox* chkProdutoLote = nullptr;
    QCheckBox* chkImportarPedidoAprovado = nullptr;
    QCheckBox* chkPedidoPadronizado = nullptr;
    QComboBox* cmbReceitaFederal = nullptr;
    QLabel* lblSimplesFederal = nullptr;
    QLineEdit* txtSimplesFederal = nullptr;
    QCheckBox* chkGerarCodigoProduto = nullptr;
    QLabel* panLogo = nullptr;
    QPushButton* btnLogo = nullptr;
    QLabel* picLogo = nullptr;
    QCheckBox* chkExibir = nullptr;
    QPushButton* btnGravar = nullptr;
    QPushButton* btnContinuar = nullptr;
    QPushButton* btnSair = nullptr;

    // The values the fields hold.
    ParametrosEmpresa valores() const;

public slots:
    void btnGravar_Click();
    void btnContinuar_Click();
    void btnSair_Click();
    void btnLogo_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void montar();
    // After a save the menus follow: the question, the other windows closed and the restart.
    void reiniciarSeAceito();
    void preencher();
    void aplicarAtividades();
    void aplicarSimplesEstadual();
    void aplicarReceitaFederal();
    bool carregarLogo(const QString& caminho);
    bool verificar();
    bool salvar();

    bool m_primeiraVez = false;
    bool m_encerrando = false;
    // As the window found them, and as last saved here.
    ParametrosEmpresa m_lidos;
    std::optional<ParametrosEmpresa> m_gravados;
    qint64 m_clienteId = 7;
};

} // namespace tarvelune::admin
