#pragma once
#include "common/outcome/Lido.h"
#include "common/outcome/Resultado.h"
#include "registers/items/MoedasProduto.h"
#include "transactions/sales/ParametrosFiscais.h"
#include "transactions/sales/Transacao.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace tarvelune {
class Database;
}

namespace tarvelune::transacoes {

// An item or a service as the line grids show it.
struct Descrito {
    qint64 id = 0;
    QString codigo;
    QString descricao;
};
Lido<QHash<qint64, Descrito>> descricoesDosItens(Database& banco, const QList<qint64>& produtos);
Lido<QHash<qint64, Descrito>> descricoesDosServicos(Database& banco, const QList<qint64>& servicos);

// What an item line starts with when the item is chosen for a transaction:
// the list price (the price table's, the resale or the consumer price), the
// client's discount and the unit value it leaves, the IPI rate, the tax base
// reductions for this client, the substitution margin, the item's cost
// centre; the ICMS rate when the client's addresses give one; the item's
// stock in the unit and its prices in other currencies.
struct PadroesItem {
    LinhaItem linha;
    // None: the client has no billing address or the delivery address no
    // state, and the line keeps the rate it has.
    std::optional<Quantidade> aliquotaICMS;
    Quantidade estoque = Quantidade::de(0, 5);
    // The company refuses to sell what is out of stock and this item is.
    bool semSaldo = false;
    QList<cadastros::MoedaProduto> moedas;
};
Lido<PadroesItem> padroesDoItem(Database& banco, const Transacao& transacao, qint64 produto,
                                const ParametrosFiscais& parametros, qint64 unidade);

// What a service line starts with: the ISS rate of the city of the client's
// billing address (the service's own without one), the unit value of the
// price table or of the service, the service's other rates, retentions and
// cost centre.
Lido<LinhaServico> padroesDoServico(Database& banco, const Transacao& transacao, qint64 servico);

// The items and quantities a sales pack or a production run turns into
// item lines, in their order.
struct ItemQuantidade {
    qint64 produto = 0;
    Quantidade quantidade = Quantidade::de(0, 2);
};
Lido<QList<ItemQuantidade>> itensDoPacote(Database& banco, qint64 pacote);
Lido<QList<ItemQuantidade>> itensDaProducao(Database& banco, qint64 producao);

// Under an electronic service note every service of a transaction belongs
// to one service group: true when the lines of `transacao` (as they would be
// saved) mix groups.
Lido<bool> gruposDeServicoMisturados(Database& banco, qint64 unidade, const Transacao& transacao);
inline constexpr const char* kGruposDeServico =
    "Não é permitido o lançamento de serviços com grupos diferentes em nota fiscal eletrônica.";

} // namespace tarvelune::transacoes
