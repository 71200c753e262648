#pragma once
#include "transactions/sales/Transacao.h"

#include <QByteArray>

namespace tarvelune::transacoes {

// A fingerprint of what a transaction's rows hold: the header, the item and
// service lines, the installments with their settlements and the note
// number, value by value. Two reads of unchanged rows give the same one; any
// stored value another workstation changed gives another. What the lines
// take from the item register (base reductions, margin) is not part of the
// rows and not of the fingerprint.
QByteArray impressaoDigital(const Transacao& transacao);

} // namespace tarvelune::transacoes
