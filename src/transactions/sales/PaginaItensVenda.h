#pragma once
#include "common/domain/CodigosDominio.h"
#include "common/grid/DeclaracoesGrade.h"
#include "transactions/sales/PadroesLinha.h"
#include "transactions/sales/ParametrosFiscais.h"
#include "transactions/sales/Transacao.h"

#include <QHash>
#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tarvelune {
class CampoData;
class PainelLinha;
}
namespace tarvelune::cadastros {
class ListaPesquisa;
}

namespace tarvelune::transacoes {

// Page 1 of the transaction window: the item lines in a grid and the fields
// of the line being typed, priced from the item, the client and the price
// table as the item is chosen. The window saves the transaction with the
// line the page gives it.
class PaginaItensVenda : public QWidget {
    Q_OBJECT
public:
    explicit PaginaItensVenda(QWidget* parent = nullptr);

    // What choosing an item reads: the transaction as it stands (client,
    // price table, addresses), the company's parameters and the unit.
    void definirContexto(const Transacao* transacao, const ParametrosFiscais* parametros, qint64 unidade);

    QLabel* lblProduto = nullptr;
    QLineEdit* txtProduto = nullptr;
    QPushButton* btnBuscarProduto = nullptr;
    cadastros::ListaPesquisa* cmbProduto = nullptr;
    QPushButton* btnPacote = nullptr;
    QPushButton* btnCompativel = nullptr;
    QLabel* panEstoque = nullptr;
    QGroupBox* fraMoeda = nullptr;
    QRadioButton* optReal = nullptr;
    QRadioButton* optOutras = nullptr;
    cadastros::ListaPesquisa* cmbMoeda = nullptr;
    QLabel* lblCotacao = nullptr;
    QLineEdit* txtCotacao = nullptr;
    QLabel* lblDataCotacao = nullptr;
    CampoData* txtDataCotacao = nullptr;
    QLabel* lblValorMoeda = nullptr;
    QLineEdit* txtValorMoeda = nullptr;
    QLabel* panValorOriginalProduto = nullptr;
    QLabel* lblPercentualDesconto = nullptr;
    QLineEdit* txtPercentualDesconto = nullptr;
    QLabel* lblValorProduto = nullptr;
    QLineEdit* txtValorProduto = nullptr;
    QLabel* lblQuantidade = nullptr;
    QLineEdit* txtQuantidade = nullptr;
    QLabel* lblBaseIPI = nullptr;
    QLineEdit* txtBaseIPI = nullptr;
    QLabel* lblIPI = nullptr;
    QLineEdit* txtIPI = nullptr;
    QLabel* lblBaseICMS = nullptr;
    QLineEdit* txtBaseICMS = nullptr;
    QLabel* lblICMS = nullptr;
    QLineEdit* txtICMS = nullptr;
    QLabel* panBaseCalculoIPI = nullptr;
    QLabel* panBaseCalculoICMS = nullptr;
    QLabel* panBaseCalculoICMSST = nullptr;
    QLabel* panValorICMSST = nullptr;
    QLineEdit* txtNumeroSerie = nullptr;
    QLabel* panDescontoTotal = nullptr;
    QLabel* panTotalItensProduto = nullptr;
    QLabel* panTotalIPIProduto = nullptr;
    QLabel* panTotalICMSProduto = nullptr;
    GradeLinhas* grdProduto = nullptr;
    PainelLinha* panProduto = nullptr;

    // The lines and totals of the transaction.
    void mostrarLinhas(const Transacao& transacao, bool icmsComQuatroCasas);
    // An empty line: nothing chosen, the focus in the reference.
    void limpar();
    // The line of that row of the grid, to be changed; its IPI and ICMS
    // values are left empty, to be worked out again.
    void carregarLinha(int indice);
    // The row of the line being changed; -1 for a new line.
    int linhaAtual() const { return m_linhaAtual; }

    // The checks of the typed line, in the order the user meets its fields.
    bool verificar(NivelExperiencia nivel);
    // The line as typed, priced and taxed when it is saved.
    LinhaItem linhaDigitada() const;

    // The item of that key chosen for the line: its defaults fill the fields.
    void escolherItem(qint64 produto);
    // The item of that reference (as the search by reference finds it).
    bool escolherPorReferencia(const QString& referencia);

signals:
    void gravar();
    void excluir();
    void sair();

private:
    void montar();
    void ligar();
    void aplicarDesconto();
    void aplicarPreco();
    void moedaEscolhida();
    void optMoeda_Click();
    Dinheiro precoDeLista() const;

    const Transacao* m_transacao = nullptr;
    const ParametrosFiscais* m_parametros = nullptr;
    qint64 m_unidade = 0;
    ModeloGrade<LinhaItem>* m_linhas = nullptr;
    QHash<qint64, Descrito> m_descricoes;
    // What the line carries besides its fields (the item's reductions and
    // margin, the client's discount, its key when stored).
    LinhaItem m_base;
    QList<cadastros::MoedaProduto> m_moedas;
    int m_linhaAtual = -1;
};

} // namespace tarvelune::transacoes
