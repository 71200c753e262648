#pragma once
#include "common/money/Dinheiro.h"
#include "common/outcome/Resultado.h"
#include "common/session/ContextoOperacao.h"

#include <QDate>
#include <QtGlobal>

namespace tarvelune::cadastros {

// The latest exchange rate of a currency: the currency, its date and the value
// of one unit in reais. Without any rate the value is 0 and the date invalid.
struct Cotacao {
    qint64 moeda = 0;
    QDate data;
    Quantidade valor = Quantidade::de(0, 5);
    bool existe() const { return !valor.isZero(); }
};

Cotacao gfUltimaCotacao(Database& banco, qint64 moeda);

// A price in a currency converted to reais by the rate of that currency:
// rounded once to the cent. 0 without a rate, or with the rate of another
// currency.
Dinheiro valorEmReais(const ValorEmMoeda& preco, const Cotacao& cotacao);

// Sets the sale value in reais of every item whose default currency is this
// one to its price in the currency times the latest rate (0 when the currency
// has no rate any more), all items in one document (the rate and the items
// read inside it) under the context's permission; shows nothing. Ok carries
// the number of items updated in `id`; on any other outcome nothing changed.
Resultado atualizarValoresEmReais(qint64 moeda, const ContextoOperacao& contexto);

} // namespace tarvelune::cadastros
