#pragma once
#include "common/outcome/Lido.h"
#include "common/outcome/Resultado.h"
#include "common/session/ContextoOperacao.h"
#include "webstore/produtoweb/DadosProdutoWeb.h"

#include <optional>

namespace tarvelune {
class Database;
}

namespace tarvelune::loja {

// The offer as typed: first day, last day and price, each empty or not.
// All three empty is no offer; one given asks for the other two, the first
// day not after the last. The field of a refusal is its control.
struct OfertaDigitada {
    std::optional<QDate> inicio;  // empty mask: none; an invalid date: a date that is not one
    bool inicioInvalido = false;
    std::optional<QDate> fim;
    bool fimInvalido = false;
    std::optional<Dinheiro> preco;
    bool precoInvalido = false;   // typed, but not an amount
};
Resultado lerOferta(const OfertaDigitada& digitada, std::optional<OfertaProdutoWeb>& oferta);

// The checks of a save: an item, a supplier of class 4, a category above 0, a cubic
// weight not below 0, the offer whole (or none) and not priced below zero,
// the free texts within their columns.
Resultado verificarProdutoWeb(Database& banco, const DadosProdutoWeb& dados);

// The item's web data in the unit, with its supplier; none without a row.
// A row whose supplier is gone still loads (without the supplier's texts),
// so that a save updates it instead of meeting its key.
Lido<std::optional<ProdutoWebCarregado>> carregarProdutoWeb(Database& banco, qint64 produto, qint64 unidade);

// Inserts or updates the item's row of the context's unit, as one document:
// whether the row exists is read inside the write, so a row that another
// workstation (or a row whose supplier was removed) holds is updated.
Resultado gravarProdutoWeb(const ContextoOperacao& contexto, const DadosProdutoWeb& dados);

Resultado excluirProdutoWeb(const ContextoOperacao& contexto, qint64 produto);

} // namespace tarvelune::loja
