#pragma once
#include "common/outcome/Lido.h"
#include "common/outcome/Resultado.h"
#include "transactions/sales/Transacao.h"

#include <optional>

namespace tarvelune {
class Database;
class Escrita;
}

namespace tarvelune::transacoes {

// Whether the item has serial numbers in the unit: its item lines take them
// from the serial-number picker.
Lido<bool> temNumerosSerie(Database& banco, qint64 produto, qint64 unidade);

// Ties the serial numbers of the item lines to the transaction (its client
// and date) and releases those its lines no longer hold, inside the save.
// A serial number of another item, sold on another transaction or kept for
// another party is refused. Each line's serial numbers end in key order with
// their numbers as stored.
Resultado gravarSeries(Escrita& escrita, Transacao& transacao, const std::optional<Transacao>& guardada);

// What the other information takes about a line's serial numbers:
// "Produto: " + the item's reference + " - Número de Série: " + the numbers
// joined by "/".
QString textoSeries(const QString& referencia, const QList<SerieLinha>& series);

inline constexpr const char* kSerieVendida = "O número de série %1 já foi vendido em outra transação.";
inline constexpr const char* kSerieDeOutraPessoa = "O número de série %1 pertence a outro cliente.";
inline constexpr const char* kSerieDeOutroItem = "O número de série %1 não é deste item.";

} // namespace tarvelune::transacoes
