#pragma once
#include "common/outcome/Resultado.h"
#include "transactions/sales/Transacao.h"

namespace tarvelune {
class Escrita;
}

namespace tarvelune::transacoes {

// The stock the transaction leaves with others: one EstoqueTerceiro row per
// item line (its quantity to two decimals) when the nature controls stock
// held by others, none when it does not. Runs inside the save of every
// change of the lines or the nature; rows already as required are kept.
Resultado atualizarEstoqueTerceiros(Escrita& escrita, const Transacao& transacao, bool controla);

} // namespace tarvelune::transacoes
