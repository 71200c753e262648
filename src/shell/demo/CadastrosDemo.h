#pragma once
#include "schema/model/SchemaApply.h"

#include <QDate>
#include <QList>

namespace tarvelune {

class Database;

// The localities the demo's parties live in: the states SP, RJ and MG and one
// "Centro" per city (São Paulo, Campinas, Rio de Janeiro, Belo Horizonte).
struct LocalidadesDemo {
    QList<qint64> estados;
    QList<qint64> bairros;
};

// An item of the demo with the price and IPI rate its lines take ("389,90")
// and the price the supplier charges for it.
struct ItemDemo {
    qint64 id = 0;
    const char* preco = "0";
    const char* ipi = "0";
    const char* custo = "0";
};

// What a working day needs, written through the registers' own rules so that
// every row opens in its window: the chart of accounts of the branch, natures
// of every kind (incoming ones in both units), item groups, fiscal
// classifications, items with their ICMS rates per state and web-store data,
// a service with its group, salesmen, buyers, a carrier, a supplier, clients
// with commercial and billing addresses and sales preferences, the payment
// conditions, and both units as clients of each other (for transfers).
struct CadastrosDemo {
    qint64 naturezaVenda = 0;
    qint64 naturezaOutraSaida = 0;
    qint64 naturezaServico = 0;
    qint64 naturezaEntrada = 0;
    qint64 naturezaEntradaFilial = 0;
    QList<ItemDemo> itens;
    qint64 servico = 0;
    qint64 condicaoPrazo = 0;
    qint64 condicaoVista = 0;
    qint64 vendedor = 0;
    qint64 comprador = 0;
    qint64 transportador = 0;
    qint64 fornecedor = 0;
    QList<qint64> clientes;       // the head office's, in order
    QList<qint64> clientesFilial; // the branch's
};

schema::ApplyResult preencherCadastrosDemo(Database& db, qint64 unidade, qint64 filial, const QDate& hoje,
                                           const LocalidadesDemo& locais, CadastrosDemo& feitos);

} // namespace tarvelune
