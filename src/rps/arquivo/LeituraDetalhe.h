#pragma once
#include "common/outcome/Lido.h"
#include "rps/arquivo/DetalheArquivo.h"

namespace tarvelune {
class Database;
}

namespace tarvelune::rps {

// What the detail record of transaction `transacao` of the unit tells: the
// taker and its address in the transaction's district, the date, totals and
// observations, the code and ISS rate of the service group of the first
// service line, the service lines, the transaction's receipt and its note.
// No value when the transaction is not one of the unit's.
Lido<std::optional<DetalheArquivo>> lerDetalheArquivo(Database& banco, qint64 unidade, qint64 transacao);

} // namespace tarvelune::rps
