#pragma once
#include "common/money/Dinheiro.h"

#include <QDate>
#include <QList>
#include <QString>

namespace tarvelune::loja {

// One ordered item: the code of field 1, the unit value of field 3 and the
// quantity of field 4 of its line.
struct ItemPedido {
    int linha = 0;                                   // in the file, from 1
    QString codigo;
    qint64 produto = 0;                              // the item of that code in the unit
    Quantidade valorUnitario = Quantidade::de(0, 5);
    Quantidade quantidade = Quantidade::de(0, 2);
    bool operator==(const ItemPedido&) const = default;
};

// An order of the web store as its file gives it, every value checked.
struct PedidoLoja {
    QString codigo;             // line 1: the order code
    QDate data;                 // line 2
    QString codigoCliente;      // line 6: the client's code on the store
    int tipoCliente = 0;        // line 10: 1 natural person, 2 legal person
    QString nome;               // line 7 (type 1) or 13 (type 2)
    QString cpfCnpj;            // line 8 or 11, digits only
    QString ieRg;               // line 9 or 12
    QString endereco;           // line 14
    QString bairro;             // line 15
    QString complemento;        // line 16
    QString cidade;             // line 17
    QString uf;                 // line 18, upper case
    QString cep;                // line 19, digits only
    QString email;              // line 20
    QString telefone;           // line 21
    Dinheiro frete;             // line 25
    QList<ItemPedido> itens;    // the lines after line 30
    bool operator==(const PedidoLoja&) const = default;
};

} // namespace tarvelune::loja
