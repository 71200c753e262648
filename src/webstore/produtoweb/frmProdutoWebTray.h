#pragma once
#include "common/ui/JanelaRegistro.h"
#include "registers/items/ParametrosProdutoWeb.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tarvelune {
class CampoData;
namespace cadastros {
class ListaPesquisa;
}
} // namespace tarvelune

namespace tarvelune::loja {

struct ProdutoWebCarregado;

// "Web - Tray Commerce": the web-store data of one item (its ProdutoWeb row
// in the current unit): the supplier, the category, the presentation and
// position, the offer (all three fields or none), the cubic weight and the
// free texts. Gravar inserts or updates the row, Excluir removes it.
class frmProdutoWebTray : public JanelaRegistro {
    Q_OBJECT
public:
    explicit frmProdutoWebTray(const cadastros::ParametrosProdutoWeb& parametros, QWidget* parent = nullptr);

    QLabel* lblCliente = nullptr;
    cadastros::ListaPesquisa* cmbCliente = nullptr;
    QLineEdit* txtCliente = nullptr;
    QPushButton* btnBuscarCliente = nullptr;
    QLineEdit* txtCodigoCliente = nullptr;
    QPushButton* btnBuscarCodigo = nullptr;
    QComboBox* cboLancamento = nullptr;
    QComboBox* cboDestaque = nullptr;
    QLabel* lblInicioOferta = nullptr;
    CampoData* txtInicioOferta = nullptr;
    QLabel* lblFinalOferta = nullptr;
    CampoData* txtFinalOferta = nullptr;
    QLabel* lblPrecoOferta = nullptr;
    QLineEdit* txtPrecoOferta = nullptr;
    QLabel* lblPesoCubico = nullptr;
    QLineEdit* txtPesoCubico = nullptr;
    QLabel* lblCategoria = nullptr;
    QLineEdit* txtCategoria = nullptr;
    QLineEdit* txtModelo = nullptr;
    QLineEdit* txtMercadoLivre = nullptr;
    QLineEdit* txtDisponibilidade = nullptr;
    QLineEdit* txtGarantia = nullptr;
    QLineEdit* txtFreteGratis = nullptr;
    QLineEdit* txtNaoEnviar = nullptr;

    qint64 produto() const { return m_produto; }
    bool modoAlteracao() const { return m_alteracao; }

public slots:
    void btnGravar_Click() override;
    void btnExcluir_Click() override;
    void btnLimpar_Click() override;
    void btnBuscarCliente_Click();
    void btnBuscarCodigo_Click();

private:
    void limpar();
    void carregar();
    void mostrarFornecedor(qint64 pessoa);
    bool verificarCampos();

    qint64 m_produto = 0;
    bool m_alteracao = false;
};

} // namespace tarvelune::loja
