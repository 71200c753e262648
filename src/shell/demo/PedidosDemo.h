#pragma once
#include "schema/model/SchemaApply.h"

#include <QDate>
#include <QList>

namespace tarvelune {

class Database;

// An item of the demo orders: its register and its price ("389,90") and IPI rate.
struct ItemPedidoDemo {
    qint64 produto = 0;
    const char* preco = "0";
    int ipi = 0;
};

// Sales orders as the ordering program writes them (Pedido, PreviaTransacao,
// its item and service lines and installments), one in each state ("Em
// Andamento", "Aprovado", "Reprovado") for the window of sales and one
// approved for sales and service renderings, all of the last days, for
// clients of the unit with a commercial address, taken by the salesman. Runs inside the caller's
// transaction.
schema::ApplyResult preencherPedidosDemo(Database& database, qint64 unidade, const QDate& hoje,
                                         const QList<qint64>& clientes, const QList<ItemPedidoDemo>& itens,
                                         qint64 servico, qint64 condicaoPrazo, qint64 condicaoVista, qint64 vendedor);

} // namespace tarvelune
