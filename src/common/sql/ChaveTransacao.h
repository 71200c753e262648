#pragma once
#include "common/sql/UnidadeTrabalho.h"

#include <QList>

namespace tarvelune {

// The hold every writer of a transaction's rows (its header, lines,
// installments, notes, receipts and the transfers made from it) takes
// before it reads what it will write from, kept until its write ends: the
// save, the note's record and cancellation, a transfer from it, the
// duplicatas' marks and unification, the RPS and the municipal file. What
// the writer reads after it is what the others find after its commit.
Resultado reservarTransacao(Escrita& escrita, qint64 transacao);
// The same for several transactions, always in the order of their keys so
// that two writers of the same ones never wait for each other.
Resultado reservarTransacoes(Escrita& escrita, QList<qint64> transacoes);
// The transactions of the installments (Lancamento rows) a writer changes;
// installments of no transaction need no hold.
Resultado reservarTransacoesDasParcelas(Escrita& escrita, const QList<qint64>& lancamentos);

} // namespace tarvelune
