#pragma once
#include "common/money/Dinheiro.h"
#include "common/outcome/Resultado.h"
#include "common/session/ContextoOperacao.h"

#include <QList>
#include <QString>

#include <optional>

namespace tarvelune {
class Database;
}

namespace tarvelune::precos {

// A price table holds one agreed price per stock item and per service. The
// two pages of the table window are the same rules on either kind.
enum class TipoPreco { Produto, Servico };

// One price of a table, with what it prices.
struct LinhaPreco {
    qint64 id = 0;        // TabelaPrecoID
    qint64 item = 0;      // ProdutoID or ServicoID
    QString codigo;
    QString descricao;
    Dinheiro valor;
};

// The prices of a table of one kind, by reference.
QList<LinhaPreco> precosDaTabela(Database& banco, qint64 tabela, TipoPreco tipo);

// An item or service as the table window shows it when chosen: its
// reference, its description and, as the proposed price, its own sale value.
struct ItemPreco {
    qint64 id = 0;
    QString codigo;
    QString descricao;
    Dinheiro precoProposto;
};
std::optional<ItemPreco> itemParaPreco(Database& banco, TipoPreco tipo, qint64 id);
// By reference (trimmed); no value for an empty or unknown reference.
std::optional<ItemPreco> itemParaPrecoPorCodigo(Database& banco, TipoPreco tipo, const QString& codigo);

// The item (service) already has a price in the table, in a row other than
// `linha`. No value when the query failed.
std::optional<bool> precoJaNaTabela(Database& banco, TipoPreco tipo, qint64 tabela, qint64 item, qint64 linha);

// Stores the price: a new row (linha 0, fresh key) or the row `linha`. The
// same item twice in one table: Duplicado on "Item"; no table or no item:
// Recusado. The stored row's key comes back in `id`.
Resultado gravarPreco(TipoPreco tipo, qint64 linha, qint64 tabela, qint64 item, const Dinheiro& valor,
                      const ContextoOperacao& contexto);
Resultado excluirPreco(qint64 linha, const ContextoOperacao& contexto);

} // namespace tarvelune::precos
