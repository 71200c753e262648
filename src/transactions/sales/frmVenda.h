#pragma once
#include "common/outcome/Resultado.h"
#include "common/session/ContextoOperacao.h"
#include "common/ui/JanelaRegistro.h"
#include "transactions/sales/GravacaoTransacao.h"
#include "transactions/sales/PadroesLinha.h"
#include "transactions/sales/ParametrosFiscais.h"
#include "transactions/sales/ParametrosMovimento.h"
#include "transactions/sales/Transacao.h"

class QPushButton;
class QTabWidget;

namespace tarvelune::transacoes {

class PaginaCabecalhoVenda;
class PaginaItensVenda;
class PaginaParcelasVenda;
class PaginaServicosVenda;

// The transaction window of one kind ("Vendas", "Prestações de Serviços",
// "Vendas / Prestações de Serviços", "Outras Saídas"): the header on the
// first page, then the item lines, the service lines and the installments,
// each page with its own Gravar, Excluir, Limpar and Sair. The transaction
// lives in memory as it was read or last saved; every save (the header, a
// line, an installment) is the whole transaction written by the rules, so
// totals and installments always follow its lines. The pages of lines open
// once the transaction is saved; a printed note locks its lines.
class frmVenda : public JanelaRegistro {
    Q_OBJECT
public:
    explicit frmVenda(const ParametrosMovimento& parametros, QWidget* parent = nullptr);

    QTabWidget* tabVenda = nullptr;
    PaginaCabecalhoVenda* cabecalho = nullptr;
    PaginaItensVenda* itens = nullptr;
    PaginaServicosVenda* servicos = nullptr;
    PaginaParcelasVenda* pagamentos = nullptr;
    QPushButton* btnImprimir = nullptr;

    TipoTransacao tipo() const { return m_tipo; }
    // The transaction as read or last saved.
    const Transacao& transacao() const { return m_transacao; }
    // The header being edited: the stored one with what the companions and
    // the client's defaults changed (the fields of page 0 aside).
    const CabecalhoTransacao& cabecalhoEmEdicao() const { return m_edicao; }

    // Loads the transaction of that number of this window's kind; false,
    // with the number marked, when there is none.
    bool carregar(qint64 numero);

    bool temAlteracoes() const override;

public slots:
    void btnGravar_Click() override;
    void btnExcluir_Click() override;
    void btnLimpar_Click() override;
    void bntRaioNumero_Click();
    void btnBinoculoNumero_Click();
    void btnGravarProduto_Click();
    void btnExcluirProduto_Click();
    void btnGravarServico_Click();
    void btnExcluirServico_Click();
    void btnGravarPagamento_Click();
    void btnExcluirPagamento_Click();
    void btnImprimir_Click();
    // The order of the number typed imported as a new transaction, then loaded.
    void btnImpPedidoVenda_Click();
    void btnBinoculoPedido_Click();
    void btnEndereco_Click();
    void btnTransporte_Click();
    void btnHistorico_Click();
    void btnConversaoProducao_Click();
    void btnPacote_Click();
    void btnCompativel_Click();
    // F2: a standard observation into the other information.
    void teclaF2();
    // F11: the transfer of a transaction whose client is an operational unit.
    void teclaF11();
    // F12: a general surcharge or discount over the item lines.
    void teclaF12();

protected:
    void aoMostrarPrimeiraVez() override;

private:
    void montar();
    void ligarTeclas();
    void limpar();
    void mostrarTransacao();
    void mostrarLinhas();
    void habilitar();
    void clienteEscolhido(qint64 pessoa);
    // Another window wrote receivable entries, or the notes of transactions:
    // when the transaction shown is among them, its installments and note
    // are read again (the fields being typed stay as they are).
    void lancamentosGravadosFora(const QList<qint64>& lancamentos);
    void transacoesGravadasFora(const QList<qint64>& transacoes);
    void mostrarGravadoFora();
    ContextoOperacao contexto() const;
    // The transaction saved whole; on success it becomes the window's. Shows
    // the outcome (the success text, or the refusal on its field).
    bool gravar(Transacao nova, bool exclusao = false, Alteracao alteracao = Alteracao::Linhas);
    void mostrarRecusa(const Resultado& resultado, bool exclusao);
    bool limiteCreditoAceito(const Transacao& transacao);
    void atualizarVolumes(Transacao& transacao);
    bool travada() const;
    // The serial numbers of the line's item, when it has them in the unit,
    // picked for the line's quantity; false when the picker is left without
    // a choice (the line is not saved).
    bool escolherSeries(LinhaItem& linha);
    // Item lines of these items and quantities, with the items' defaults for
    // the transaction `base`; false (after telling why) when one cannot be made.
    bool linhasDosItens(const Transacao& base, const QList<ItemQuantidade>& itens, QList<LinhaItem>& linhas);

    ParametrosMovimento m_parametros;
    TipoTransacao m_tipo;
    ParametrosFiscais m_fiscais;
    Transacao m_transacao;
    CabecalhoTransacao m_edicao;
};

// The transaction kind a movement of the menu records.
TipoTransacao tipoTransacaoDe(TipoMovimento movimento);

} // namespace tarvelune::transacoes
