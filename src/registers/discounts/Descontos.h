#pragma once
#include "common/outcome/Lido.h"
#include "common/domain/ImpostosItem.h"
#include "common/money/Dinheiro.h"
#include "common/outcome/Resultado.h"
#include "common/session/ContextoOperacao.h"
#include "common/sql/Statements.h"

#include <QList>
#include <QString>

#include <optional>

namespace tarvelune::cadastros {

// The three per-party item discount tables, which share one layout.
enum class TabelaDesconto { Produto, BaseICMS, BaseIPI };
QString nomeTabela(TabelaDesconto tabela);
QString tituloTabela(TabelaDesconto tabela);
// The table for a name ("DescontoClienteProdutoBaseICMS"); none for any other text.
std::optional<TabelaDesconto> tabelaPorNome(const QString& nome);

// The reduction of a tax base for a party and an item: the party's own
// default for every item when it has one, else its row for the item, else
// the item's own reduction.
Quantidade descontoBase(Database& banco, TabelaDesconto base, qint64 cliente, qint64 produto);

// A typed general percentage: "+10" is a surcharge, "12,5" a discount.
struct PercentualGeral {
    Quantidade percentual = Quantidade::de(0, 5);
    bool acrescimo = false;
};
std::optional<PercentualGeral> lerPercentualGeral(const QString& texto);

// The new unit value: a surcharge adds P % rounded to the cent; a discount
// multiplies by the factor (100 - P) / 100 first rounded to two decimals
// (12,5 % off 100,00 gives 88,00).
Dinheiro valorComPercentualGeral(const PercentualGeral& p, const Quantidade& valorUnitario);

// One item line after the general percentage, with its IPI and own ICMS
// recomputed from the line total T = quantity x new unit value: each base is
// T times the factor its reduction leaves, (100 - reduction) / 100 rounded to
// two decimals (plus the IPI in a final consumer's ICMS base); each tax is
// its base times the line's rate as stored (12,5 % is not 13 %), rounded
// once. A rate of 0 leaves base and tax 0; under the federal Simples there
// is no own ICMS. The substitution ICMS is not touched.
struct LinhaDescontada {
    Dinheiro valorUnitario;
    Quantidade percentualConcedido = Quantidade::de(0, 5);
    ImpostosItem impostos;
};
struct LinhaParaDesconto {
    Quantidade valorUnitario = Quantidade::de(0, 5);
    Quantidade quantidade = Quantidade::de(0, 5);
    TributacaoItem tributacao;
};
// For a final consumer the ICMS base includes the line's IPI.
LinhaDescontada descontarLinha(const LinhaParaDesconto& linha, const PercentualGeral& p, bool consumidorFinal,
                               const RegimeICMS& regime = {});

// Rewrites every item line of the transaction with the general percentage
// (unit value, discount granted, IPI and ICMS with their bases; the
// substitution columns stay), all lines or none, as one document (the lines
// read inside it); shows nothing.
Resultado aplicarPercentualGeral(qint64 transacao, const PercentualGeral& p, bool consumidorFinal,
                                 const ContextoOperacao& contexto);

// Per-party item discounts, one row per party and item.
struct DescontoItem {
    qint64 id = 0;
    qint64 produto = 0;
    QString codigo;
    QString descricao;
    Quantidade percentual = Quantidade::de(0, 2);
};
QList<DescontoItem> descontosDoCliente(Database& banco, TabelaDesconto tabela, qint64 cliente);
Lido<std::optional<DescontoItem>> lerDesconto(Database& banco, TabelaDesconto tabela, qint64 id);
std::optional<bool> descontoDuplicado(Database& banco, TabelaDesconto tabela, qint64 cliente, qint64 produto, qint64 id);
// Saves (id 0: inserts) and deletes a row; shows nothing. A save checks the
// item is not listed twice inside the write (Duplicado on "ProdutoID"), and
// an update of a row removed meanwhile is refused. Ok carries the row's key.
Resultado gravarDesconto(TabelaDesconto tabela, qint64 id, qint64 cliente, qint64 produto, const Quantidade& percentual,
                         const ContextoOperacao& contexto);
Resultado excluirDesconto(TabelaDesconto tabela, qint64 id, const ContextoOperacao& contexto);

// The item filters of the batch discounts; 0 and empty filter nothing.
struct FiltroItens {
    bool materiaPrima = false;
    bool revenda = false;
    bool importado = false;
    bool nacional = false;
    QString referenciaInicial;
    QString referenciaFinal;
    qint64 subGrupo = 0;
    qint64 unidadeMedida = 0;
    qint64 marca = 0;
    qint64 classificacaoFiscal = 0;
    qint64 centroCusto = 0;
};
struct ItemFiltrado {
    qint64 id = 0;
    QString codigo;
    QString descricao;
};
QList<ItemFiltrado> itensFiltrados(Database& banco, const FiltroItens& filtro);

// Adds the discount for each item the party has none for; an existing row is
// never changed. The items skipped come back; shows nothing.
struct ResultadoLote {
    Resultado resultado;
    int gravados = 0;
    QList<qint64> ignorados;
};
ResultadoLote gravarDescontosEmLote(qint64 cliente, const QList<qint64>& itens, const Quantidade& percentual,
                                    const ContextoOperacao& contexto,
                                    const std::function<void(int feitos)>& progresso = {});

} // namespace tarvelune::cadastros
