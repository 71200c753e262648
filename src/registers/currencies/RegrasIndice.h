#pragma once
#include "common/money/Dinheiro.h"
#include "common/outcome/Resultado.h"
#include "common/session/ContextoOperacao.h"

#include <QDate>
#include <QList>

#include <optional>

namespace tarvelune::cadastros {

// The exchange rates of a currency: the value of one unit in reais on a date.
struct IndiceMonetario {
    qint64 id = 0;
    QDate data;
    Dinheiro valor;
};

// The currency's rates, the latest first. Falhou when the read failed.
Resultado indicesDaMoeda(Database& banco, qint64 moeda, QList<IndiceMonetario>& indices);
// The rate `id`; nothing in `indice` when it is gone.
Resultado lerIndice(Database& banco, qint64 id, std::optional<IndiceMonetario>& indice);

// Ok when no other rate of the currency has that date (the rate `id` itself
// is left out); otherwise Duplicado on the column "Data".
Resultado verificarIndice(Database& banco, qint64 moeda, const QDate& data, qint64 id);

// Inserts a rate with a fresh key in the context's unit (id 0) or updates
// the date and value of rate `id` (refused when it is gone), the date check
// inside the write; Ok carries the key.
Resultado gravarIndice(qint64 id, qint64 moeda, const QDate& data, Dinheiro valor, const ContextoOperacao& contexto);
Resultado excluirIndice(qint64 id, const ContextoOperacao& contexto);

} // namespace tarvelune::cadastros
