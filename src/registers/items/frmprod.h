#pragma once
#include "common/money/Dinheiro.h"
#include "common/ui/AlteracoesPendentes.h"
#include "registers/items/RegrasProduto.h"

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace tarvelune::cadastros {

class ComplementoCadastro;
class ListaPesquisa;
class PaginaMoedasProduto;
class PaginaAliquotasProduto;
class PaginaComposicaoProduto;
class PaginaOpcoesProduto;
class PaginaCompatibilidadesProduto;
class PaginaFormacaoPreco;

// "Itens de Estoque": the item's own data on the first page and, once an item
// is loaded, its prices in other currencies, ICMS rates per state, bill of
// materials, options, replacement items and price worksheet on the others.
class frmprod : public QWidget {
    Q_OBJECT
public:
    explicit frmprod(QWidget* parent = nullptr);

    QTabWidget* tabProduto = nullptr;

    QLabel* lblCodigo = nullptr;
    QLineEdit* txtCodigo = nullptr;
    QPushButton* btnBuscarCodigo = nullptr;
    QPushButton* btnBinoculoReferencia = nullptr;
    QGroupBox* fraBarra = nullptr;
    QLabel* lblBarra = nullptr;
    QLineEdit* txtBarra = nullptr;
    QPushButton* btnBuscarBarra = nullptr;
    QLabel* lblDescricao = nullptr;
    ListaPesquisa* cmbDescricao = nullptr;
    QLabel* lblGrupo = nullptr;
    ListaPesquisa* cmbGrupo = nullptr;
    QLabel* lblMarca = nullptr;
    ListaPesquisa* cmbMarca = nullptr;
    QLabel* lblUnidade = nullptr;
    ListaPesquisa* cmbUnidade = nullptr;
    QLabel* lblClassificacao = nullptr;
    ListaPesquisa* cmbClassificacao = nullptr;
    QLabel* lblAliquotaIPI = nullptr;
    QLineEdit* txtAliquotaIPI = nullptr;
    QLabel* lblDescontoICMS = nullptr;
    QLineEdit* txtDescontoICMS = nullptr;
    QLabel* lblDescontoIPI = nullptr;
    QLineEdit* txtDescontoIPI = nullptr;
    QLabel* lblSituacaoTributaria = nullptr;
    QLineEdit* txtSituacaoTributaria = nullptr;
    QLabel* lblLocal = nullptr;
    QLineEdit* txtLocal = nullptr;
    QLabel* lblCusto = nullptr;
    ListaPesquisa* cmbCusto = nullptr;
    QLabel* lblPercentualComissao = nullptr;
    QLineEdit* txtPercentualComissao = nullptr;
    QLabel* lblEmpacotamento = nullptr;
    QLineEdit* txtEmpacotamento = nullptr;
    QLabel* lblMinimo = nullptr;
    QLineEdit* txtMinimo = nullptr;
    QLabel* lblMaximo = nullptr;
    QLineEdit* txtMaximo = nullptr;
    QLabel* panEstoque = nullptr;
    QLabel* lblValorReal = nullptr;
    QLineEdit* txtValorReal = nullptr;
    QLabel* lblValorRevenda = nullptr;
    QLineEdit* txtValorRevenda = nullptr;
    QLabel* lblValorCusto = nullptr;
    QGroupBox* fraOrigem = nullptr;
    QCheckBox* chkMateriaPrima = nullptr;
    QCheckBox* chkProdutoTerceiro = nullptr;
    QCheckBox* chkNacional = nullptr;
    QCheckBox* chkImportado = nullptr;
    QCheckBox* chkExibir = nullptr;
    QLabel* lblIVASubst = nullptr;
    QLineEdit* txtIVASubst = nullptr;
    QCheckBox* chkSepararICMSSubst = nullptr;
    QLabel* lblNumeroSerie = nullptr;
    QLineEdit* txtNumeroSerie = nullptr;
    QLabel* lblEspecie = nullptr;
    ListaPesquisa* cmbEspecie = nullptr;
    // The small buttons beside the lists that open their register windows.
    QPushButton* btnCadastroGrupo = nullptr;
    QPushButton* btnCadastroMarca = nullptr;
    QPushButton* btnCadastroUnidade = nullptr;
    QPushButton* btnCadastroClassificacao = nullptr;
    QPushButton* btnCadastroEspecie = nullptr;
    QLabel* lblPesoBruto = nullptr;
    QLineEdit* txtPesoBruto = nullptr;
    QLabel* lblPesoLiquido = nullptr;
    QLineEdit* txtPesoLiquido = nullptr;
    QLabel* lblQuantidadeEmbalagem = nullptr;
    QLineEdit* txtQuantidadeEmbalagem = nullptr;
    QPushButton* btnGravar = nullptr;
    QPushButton* btnExcluir = nullptr;
    QPushButton* btnLimpar = nullptr;
    QPushButton* btnSair = nullptr;
    QPushButton* btnWeb = nullptr;

    PaginaMoedasProduto* paginaMoedas = nullptr;
    PaginaAliquotasProduto* paginaAliquotas = nullptr;
    PaginaComposicaoProduto* paginaComposicao = nullptr;
    PaginaOpcoesProduto* paginaOpcoes = nullptr;
    PaginaCompatibilidadesProduto* paginaCompatibilidades = nullptr;
    PaginaFormacaoPreco* paginaFormacao = nullptr;

    // The loaded item (the description's tag); 0 when none.
    qint64 produtoAtual() const;
    bool gerandoReferencia() const { return m_gerarReferencia; }

public slots:
    void btnGravar_Click();
    void btnExcluir_Click();
    void btnLimpar_Click();
    void btnBuscarCodigo_Click();
    void btnBuscarBarra_Click();
    void btnWeb_Click();
    void btnBinoculoReferencia_Click();
    // Loads the item by key, reference or bar code.
    void carregar(const BuscaProduto& busca);
    // An item read and found, shown with its pages open.
    void mostrarCarregado(const DadosProduto& produto);
    // Loads the item of that reference as the search by reference does (the
    // price list opens the window so).
    void abrirPorReferencia(const QString& referencia);
    // The item update with the fields as they stand, no checks (the worksheet's
    // new price).
    void atualizarValorVenda(const Dinheiro& valor);

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    // The general page as loaded, cleared or saved (the other pages save
    // their own rows): closing asks when it changed.
    AlteracoesPendentes m_alteracoes;
    QWidget* montarPaginaGeral();
    void ligarTeclas();
    void limpar();
    void habilitarPaginas(bool habilitar);
    void mostrarProduto(const DadosProduto& produto);
    void mostrarSaldo();
    DadosProduto dadosDaTela() const;
    bool verificarCampos();
    void gravar(bool comVerificacao);
    int permissao() const;
    bool itemDeOutraUnidade() const;

    qint64 m_unidadeProduto = 0;
    bool m_revendaHabilitada = false;
    bool m_industria = false;
    bool m_gerarReferencia = false;
    bool m_posicionada = false;
    QList<ComplementoCadastro*> m_complementos;
};

} // namespace tarvelune::cadastros
