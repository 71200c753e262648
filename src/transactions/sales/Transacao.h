#pragma once
#include "common/domain/ImpostosItem.h"
#include "common/money/Dinheiro.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace tarvelune::transacoes {

// Transacao.TipoTransacaoID of the four outgoing kinds.
enum class TipoTransacao : int { Venda = 1, Prestacao = 2, VendaPrestacao = 3, OutraSaida = 4 };
// Transacao.SensoID.
inline constexpr qint64 kSensoEntrada = 1;
inline constexpr qint64 kSensoSaida = 2;
// Lancamento.SituacaoID.
inline constexpr qint64 kParcelaAberta = 5;
inline constexpr qint64 kParcelaAtrasada = 3;
inline constexpr qint64 kParcelaBaixada = 6;

// The totals the recalculation writes on the header.
struct TotaisCabecalho {
    Dinheiro produtos;
    Dinheiro ipi;
    Quantidade icms = Quantidade::de(0, 2); // 4 decimals under the Simples ICMS percentage
    Dinheiro baseICMS;
    Dinheiro baseSubstituicao;
    Dinheiro substituicao;
    Dinheiro servicos;
    Dinheiro issRetido;
    Dinheiro issDevido;
    Dinheiro pisRetido; // PIS, Cofins and CSSL together
    Dinheiro irrfRetido;
    Dinheiro inssRetido;
    Dinheiro transacao;
    bool operator==(const TotaisCabecalho&) const = default;
};

// The header: one Transacao row.
struct CabecalhoTransacao {
    qint64 id = 0; // 0 while new
    qint64 unidade = 0;
    qint64 centroCusto = 0;
    qint64 situacao = 1;
    TipoTransacao tipo = TipoTransacao::Venda;
    qint64 senso = kSensoSaida;
    qint64 modeloNF = 0;
    qint64 serieNF = 0;
    bool notaFiscalTerceiro = false;
    QString numeroNotaFiscalTerceiro;
    QDate data;
    qint64 natureza = 0;
    bool consumidorFinal = false;
    qint64 condicaoPagamento = 0;
    qint64 tipoLancamento = 0;
    Quantidade percentualComissaoVenda = Quantidade::de(0, 2);
    qint64 pessoa = 0;
    // Delivery address.
    QString logradouro;
    QString numero;
    QString complemento;
    QString cep;
    qint64 bairro = 0;
    QString telefone1;
    QString pontoDeReferencia;
    qint64 transportador = 0; // 0: none (Null)
    qint64 vendedor = 0;
    TotaisCabecalho totais;
    Dinheiro valorFrete;
    bool fretePagoPessoa = false;
    QString outrasInformacoes; // stored as "." when empty
    QDate dataInclusao;
    qint64 usuarioInclusao = 0;
    QDate dataAlteracao;
    qint64 usuarioAlteracao = 0;
    QString numeroPedido;
    // Transport data.
    QString quantidade;
    QString especie;
    QString marca;
    QString numeroVolume;
    QString pesoBruto;
    QString pesoLiquido;
    QString placaVeiculo;
    QString ufPlacaVeiculo;
    Dinheiro valorSeguro;
    Dinheiro valorOutrasDespesas;
    bool frenteCaixa = false;
    qint64 grupoTabelaPreco = 0;
    bool notaFiscalManual = false;
    QString numeroNotaManual;
    // Written elsewhere (production import, unified duplicatas); kept as read.
    qint64 producao = 0;
    bool unificadora = false;
    qint64 unificada = 0;
    bool operator==(const CabecalhoTransacao&) const = default;
};

// A line priced in another currency: its price there and the rate that
// turns it into reais.
struct PrecoEmMoeda {
    qint64 moeda = 0;
    Quantidade cotacao = Quantidade::de(0, 5);
    QDate dataCotacao;
    Dinheiro valorUnitario; // in the currency
    bool operator==(const PrecoEmMoeda&) const = default;
};

// A serial number sold on an item line: a ProdutoSerie row tied to the
// transaction.
struct SerieLinha {
    qint64 id = 0;
    QString numero;
    bool operator==(const SerieLinha&) const = default;
};

// An item line: one TransacaoProduto row, with what its taxes are computed
// from (the item's base reductions and substitution margin are not stored on
// the line: they are the item's).
struct LinhaItem {
    qint64 id = 0; // 0 while new
    // As stored: its price and taxes stand until the line is edited (a new
    // or edited line is priced and taxed by the recalculation).
    bool guardada = false;
    qint64 produto = 0;
    qint64 centroCusto = 0;
    Quantidade valorUnitario = Quantidade::de(0, 5); // in reais, after discount
    Quantidade quantidade = Quantidade::de(0, 2);
    std::optional<PrecoEmMoeda> moeda;               // none: priced in reais
    Dinheiro valorItemOriginal;                      // list price before discount
    Quantidade percentualDescontoCliente = Quantidade::de(0, 2);
    Quantidade percentualDescontoConcedido = Quantidade::de(0, 2);
    // The line's rates; the reductions and margin are the item's.
    TributacaoItem tributacao;
    // Typed by the user: kept instead of the computed value.
    std::optional<Dinheiro> ipiDigitado;
    std::optional<Quantidade> icmsDigitado;
    // Computed by the recalculation.
    Dinheiro valorIPI;
    Quantidade valorICMS = Quantidade::de(0, 2);
    Dinheiro baseIPI;
    Dinheiro baseICMS;
    Dinheiro baseSubstituicao;
    Dinheiro valorSubstituicao;
    // The serial numbers the line sells, by key (ProdutoSerie rows of the
    // transaction and the line's item, read onto its first line of the item).
    QList<SerieLinha> series;

    // Quantity x unit value, to the cent: the line's "Sub-Total".
    Dinheiro subtotal() const { return quantidade.vezes(valorUnitario); }
    bool operator==(const LinhaItem&) const = default;
};

// The rates and retentions a service line is taxed with.
struct TributacaoServico {
    Quantidade iss = Quantidade::de(0, 2);
    Quantidade pis = Quantidade::de(0, 2);
    Quantidade cssl = Quantidade::de(0, 2);
    Quantidade inss = Quantidade::de(0, 2);
    Quantidade cofins = Quantidade::de(0, 2);
    Quantidade irrf = Quantidade::de(0, 2);
    bool retemISS = false;
    bool retemINSS = false;
    bool retemPIS = false; // PIS, Cofins and CSSL
    bool retemIRRF = false;
    bool operator==(const TributacaoServico&) const = default;
};

// What a service line owes and retains, to the cent.
struct ValoresServico {
    Dinheiro issRetido;
    Dinheiro issPagar;
    Dinheiro pis;
    Dinheiro cofins;
    Dinheiro cssl;
    Dinheiro irrf;
    Dinheiro inss;
    Dinheiro iss() const { return issRetido + issPagar; }
    bool operator==(const ValoresServico&) const = default;
};

// A service line: one TransacaoServico row.
struct LinhaServico {
    qint64 id = 0;
    bool guardada = false; // as stored: its taxes stand until the line is edited
    qint64 servico = 0;
    qint64 centroCusto = 0;
    QString complemento;
    Quantidade valorUnitario = Quantidade::de(0, 2);
    Quantidade quantidade = Quantidade::de(0, 2);
    TributacaoServico tributacao;
    ValoresServico valores; // computed by the recalculation

    Dinheiro subtotal() const { return quantidade.vezes(valorUnitario); }
    bool operator==(const LinhaServico&) const = default;
};

// The settlement of an installment: one LancamentoBaixas row.
struct BaixaParcela {
    qint64 id = 0;
    qint64 contaCaixa = 0;     // 0: Null
    qint64 contaMovimento = 0; // 0: Null
    qint64 tipoLancamento = 0;
    QString descricao;
    QString numeroDocumento;
    Dinheiro valor;
    QDate data;
    qint64 usuarioInclusao = 0;
    bool operator==(const BaixaParcela&) const = default;
};

// An installment: one Lancamento row, with its settlements.
struct Parcela {
    qint64 id = 0;
    int numero = 0;
    qint64 situacao = kParcelaAberta;
    qint64 sensoLancamento = 1;
    qint64 tipoLancamento = 0;
    qint64 condicaoPagamento = 0; // 0: Null (typed installments)
    qint64 centroCusto = 0;
    qint64 planoConta = 0;
    qint64 pessoa = 0;
    qint64 notaFiscal = 0;        // 0: Null; tied by the note emission
    QDate emissao;
    QDate vencimento;
    Dinheiro valor;
    Dinheiro saldo;
    QString numeroDocumento;
    QString descricao;
    QDate dataInclusao;
    qint64 usuarioInclusao = 0;
    QList<BaixaParcela> baixas;
    bool operator==(const Parcela&) const = default;
};

// A transaction held in memory while it is edited and saved whole: the
// header, its item and service lines and its installments.
struct Transacao {
    CabecalhoTransacao cabecalho;
    QList<LinhaItem> itens;
    QList<LinhaServico> servicos;
    QList<Parcela> parcelas;
    // The number of its fiscal note, once one was printed (read, never written here).
    QString numeroNota;
    // What the rows looked like when the transaction was read (or last
    // saved): a save finds out from it whether another workstation changed them.
    QByteArray impressao;
    bool operator==(const Transacao&) const = default;

    // Locked by its note: a printed note (a number above 0) freezes the lines
    // and installments of the kinds that sell goods.
    bool travadaPorNota() const;
};

} // namespace tarvelune::transacoes
