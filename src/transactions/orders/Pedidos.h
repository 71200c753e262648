#pragma once
#include "common/money/Dinheiro.h"
#include "common/outcome/Lido.h"
#include "common/outcome/Resultado.h"
#include "common/session/ContextoOperacao.h"
#include "transactions/sales/Transacao.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace tarvelune {
class Database;
}

namespace tarvelune::transacoes {

// Sales orders written by other programs sharing the database (Pedido with
// its PreviaTransacao and lines), listed, shown and imported into a new
// transaction of the transaction window's kind.

// Pedido.SituacaoID of an approved order.
inline constexpr qint64 kPedidoAprovado = 8;

// The order number as shown: "0####".
QString numeroPedidoMostrado(qint64 pedido);

// "Histórico de Pedidos": the orders of a direction and kind in the
// context's unit, newest first, of a period (either end may be open) and of
// one party (0: any); only approved orders when the company imports only those.
struct FiltroPedidos {
    qint64 senso = kSensoSaida;
    TipoTransacao tipo = TipoTransacao::Venda;
    QDate inicio;
    QDate fim;
    qint64 pessoa = 0;
};
struct PedidoListado {
    qint64 pedido = 0;
    QString numero; // "0####"
    QDate data;
    QString cliente;
    QString vendedor;
    QString condicao;
    Dinheiro total;
};
Lido<QList<PedidoListado>> pesquisarPedidos(const ContextoOperacao& contexto, const FiltroPedidos& filtro);

// One order as the import window shows it.
struct LinhaPedido {
    QString referencia;
    QString descricao;
    Quantidade valorUnitario = Quantidade::de(0, 2);
    Quantidade quantidade = Quantidade::de(0, 2);
    Quantidade iss = Quantidade::de(0, 2); // services only
    QString medida;
};
struct ParcelaPedido {
    QDate vencimento;
    Dinheiro valor;
};
struct PedidoMostrado {
    qint64 pedido = 0;
    QDate data;
    QString situacao;
    qint64 cliente = 0;
    int tipoPessoa = 0;
    QString cpfCnpj; // punctuated by the person kind
    QString codigo;
    QString nome;    // upper case
    QString email;
    // The client's commercial address.
    QString logradouro;
    QString numeroEndereco;
    QString complemento;
    QString cep;
    QString bairro;
    QString cidade;
    QString uf;
    QString telefone; // "(ddd) telephone"
    Dinheiro total;
    QList<ParcelaPedido> parcelas;
    QList<LinhaPedido> itens;    // services first, then items
    QList<LinhaPedido> servicos;
};
// The order of that number, direction and kind in the context's unit; none
// when there is no such order (another kind is not found).
Lido<std::optional<PedidoMostrado>> lerPedido(const ContextoOperacao& contexto, qint64 pedido, qint64 senso,
                                              TipoTransacao tipo);

// What the import window adds to the order.
struct ImportacaoPedido {
    qint64 pedido = 0;
    qint64 senso = kSensoSaida;
    TipoTransacao tipo = TipoTransacao::Venda;
    qint64 natureza = 0;
    Dinheiro frete;
    bool fretePagoPessoa = false;
};

// Imports the order as a new transaction of the window's kind, as one
// document of the transaction engine: the header from the order, the
// client's commercial address, the nature and freight chosen; the order's
// item lines copied with their prices and taxes (and its service lines when
// the kind renders services); the installments generated from the order's
// condition over the total with the freight. When the company imports only
// approved orders, another order is refused. The order is imported whole or
// not at all, and only once: a second import (another workstation, a double
// click) is refused with kPedidoJaImportado. On success `transacao` is the
// new transaction's number. The order itself is not changed.
Resultado importarPedido(const ContextoOperacao& contexto, const ImportacaoPedido& importacao, qint64& transacao);

// "O Pedido número 00012 não existe no Banco de Dados."
QString mensagemPedidoInexistente(qint64 pedido);
// "O Pedido número 00012 não está aprovado e não pode ser importado." (the
// company imports only approved orders).
QString mensagemPedidoNaoAprovado(qint64 pedido);
// "O Pedido número 00012 já foi importado na Transação número 15."
QString mensagemPedidoNaoNumerico(qint64 pedido, const QString& coluna);
QString mensagemPedidoJaImportado(qint64 pedido, qint64 transacao);
inline constexpr const char* kPedidoSemEndereco =
    "O cliente do pedido não possui endereço comercial cadastrado: o pedido não pode ser importado.";

} // namespace tarvelune::transacoes
