#pragma once
#include "common/outcome/Lido.h"
#include "common/outcome/Resultado.h"
#include "transactions/sales/Transacao.h"

namespace tarvelune {
class Database;
}

namespace tarvelune::transacoes {

// A client's credit: the limit, whether it blocks sales, and what the client
// owes on its other transactions (open and overdue receivables of the unit).
struct CreditoCliente {
    Dinheiro limite;
    bool bloquear = false;
    Dinheiro aVencer;
    Dinheiro emAtraso;
};

// What the transaction's own installments add to the client's debt: the
// open and overdue receivables; an installment settled on the spot (a
// condition with a cash or bank account) owes nothing.
Dinheiro emAbertoNaTransacao(const Transacao& transacao);

// What a change of the transaction's lines or installments adds to the
// client's debt when it is checked: its open and overdue receivables and,
// for installments generated from the condition, also those the condition
// settles at once (the settlement comes only after the change is saved).
Dinheiro aReceberNaAlteracao(const Transacao& transacao);

// Refused when the client's limit blocks and less than 1,00 of it remains
// once everything owed is counted (a limit of 1.000,00: 999,50 owed is
// refused, 999,00 accepted).
Resultado verificarLimiteCredito(const CreditoCliente& credito, const Dinheiro& daTransacao);

QString mensagemLimiteCredito();

// The client's limit and what it owes in the unit (open and overdue
// receivables, each sum to the cent) on every transaction but `exceto`.
Lido<CreditoCliente> lerCreditoCliente(Database& banco, qint64 pessoa, qint64 unidade, qint64 exceto);

} // namespace tarvelune::transacoes
