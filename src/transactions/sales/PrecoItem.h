#pragma once
#include "transactions/sales/Transacao.h"

#include <QString>

#include <optional>

namespace tarvelune::transacoes {

// Where an item's list price comes from when it is chosen for a line.
struct FontesPreco {
    Dinheiro valorReais;   // consumer price
    Dinheiro valorRevenda; // resale price
    bool utilizarRevendedorConsumidor = false;
    bool consumidorFinal = false;
    bool comTabela = false;             // the transaction has a price table
    std::optional<Dinheiro> valorTabela; // the item's price in it; none: not in the table
};

// The price table's value when the transaction has one (0 for an item not in
// it); else the resale price for a buyer who is not the final consumer when
// the company sells to both, else the consumer price.
Dinheiro precoDeLista(const FontesPreco& fontes);

// The unit value a discount in percent leaves of the list price, rounded once
// to `casas` decimals (the four it is shown with when the item is chosen, two
// when the discount is typed); a negative discount counts as 0.
Quantidade precoComDesconto(const Dinheiro& lista, const Quantidade& desconto, int casas = 4);

// The discount a typed unit value amounts to, to two decimals; 0 when the
// value is not below the list price.
Quantidade descontoDoPreco(const Dinheiro& lista, const Quantidade& valorUnitario);

// The unit value in reais of a line priced in another currency: the rate
// times the price there, with the five decimals a unit value is kept with
// (never rounded to the cent first).
Quantidade precoEmReais(const PrecoEmMoeda& preco);

// Where the ICMS rate of an item comes from.
struct FontesAliquotaICMS {
    std::optional<Quantidade> simplesICMS; // the company's Simples percentage
    QString codigoNatureza;                // the nature's code (CFOP)
    bool utilizarRevendedorConsumidor = false;
    bool consumidorFinal = false;
    bool aliquotaICMSProduto = false;
    bool temEnderecoCobranca = false;      // the client has a billing address
    Quantidade percentualICMSEstado = Quantidade::de(0, 2);        // of the billing state
    Quantidade percentualICMSRevendaEstado = Quantidade::de(0, 2); // of the billing state
    std::optional<Quantidade> aliquotaProdutoEstado; // the item's rate for the delivery state
};

// The ICMS rate, by precedence: the Simples percentage; 0 for an operation
// abroad (a code starting with "7"); the state's consumer or resale rate when
// the company sells to both; the item's own rate for the delivery state when
// the company keeps them (0 without one); else the state's rate. None when
// the client has no billing address: the line keeps the rate it has.
std::optional<Quantidade> aliquotaICMSDoItem(const FontesAliquotaICMS& fontes);

} // namespace tarvelune::transacoes
