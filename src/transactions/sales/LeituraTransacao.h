#pragma once
#include "common/outcome/Lido.h"
#include "common/session/ContextoOperacao.h"
#include "transactions/sales/Transacao.h"

#include <optional>

namespace tarvelune {
class Database;
}

namespace tarvelune::transacoes {

// A transaction read whole: the header, the item lines (with the item's base
// reductions and substitution margin), the service lines, the installments
// in due-date order with their settlements, the note number and the
// fingerprint of it all. Its lines are as stored. None when there is no such
// transaction; a failed read is a failure.
Lido<std::optional<Transacao>> lerTransacao(Database& banco, qint64 id);

// The same for the transaction window of one kind: only an outgoing
// transaction of that kind in the context's unit is found (a sale is not
// found among the service renderings).
Lido<std::optional<Transacao>> carregarTransacao(const ContextoOperacao& contexto, qint64 id, TipoTransacao tipo);

// What other windows write of a transaction since `transacao` was read or
// last saved (its installments printed, unified, settled; its note recorded
// or cancelled, which ties the installments), taken into it with its
// fingerprint when its header and lines are still as stored: true when
// something was taken. When its header or lines changed too, nothing is
// taken (its save refuses it as changed elsewhere, and the user loads it
// again); an unsaved transaction, or one no longer stored, is left as it is.
Lido<bool> atualizarGravadoFora(Database& banco, Transacao& transacao);

// "A Transação número <n> não existe no Banco de Dados."
QString mensagemTransacaoInexistente(qint64 numero);

} // namespace tarvelune::transacoes
