#pragma once
#include "common/outcome/Resultado.h"
#include "common/session/ContextoOperacao.h"
#include "transactions/sales/ParcelasTransacao.h"
#include "transactions/sales/Transacao.h"
#include "platform/db/SqlStatement.h"

#include <QList>

namespace tarvelune {
class Database;
}

namespace tarvelune::transacoes {

// Saves a transaction whole, as one document of the unit of work: the
// recalculation chain (lines not yet stored, totals, installments from the
// condition and their automatic settlement), the checks (the lines a note
// takes, the client's credit limit, an item on two lines, stock for a sale
// that must not leave it negative), then the header, the lines, the stock held by others and the
// installments with their settlements, each row inserted, updated or
// removed as it changed, and the item lines' serial numbers tied
// (gravarSeries). New rows take identifiers from the unit of work; a
// failed save leaves nothing written and the transaction in memory as it was.
//
// A transaction another workstation changed since it was read (its rows no
// longer give its fingerprint) is refused, and so is one removed meanwhile.
// A transaction locked by its note keeps its lines and installments: only
// the header can be saved. On success the transaction in memory is what its
// rows now hold (identifiers, totals, installments, fingerprint).
//
// What the save is for changes what it checks and settles:
// - Linhas: a change of the lines or installments: every check, the credit
//   limit with the transaction's new installments counted (those the
//   condition settles at once included: they are settled once the change is
//   saved), and the automatic settlement;
// - Cabecalho: the header saved from its page (the credit limit was checked
//   before, by the window, on what the client owed), or the lines rewritten
//   by the general surcharge or discount: the credit limit is not checked
//   again and the installments are not settled;
// - Importacao: a sales order or a web-store order records what it was
//   handed: the checks of typed lines (the lines a note takes, an item on
//   two lines, stock, the credit limit) are not made.
enum class Alteracao { Linhas, Cabecalho, Importacao };
Resultado gravarTransacao(const ContextoOperacao& contexto, Transacao& transacao,
                          Alteracao alteracao = Alteracao::Linhas);

// Removes a transaction with its lines, installments and their settlements
// and its stock held by others, releases its serial numbers and the
// transactions that had been unified into it. Refused for a transaction with
// a fiscal note, or one changed or removed since it was read.
Resultado excluirTransacao(const ContextoOperacao& contexto, const Transacao& transacao);

// The statements that take a transaction's movement away, its row kept: the
// installments with their settlements, the item and service lines, the stock
// held by others, and its serial numbers released.
QList<SqlStatement> comandosRemoverMovimento(qint64 transacao);

// What the installments of the transaction are made from: its condition,
// the account plan of its nature, the client's name, the payment type's
// description, the working date and the user of the context.
Lido<OrigemParcelas> lerOrigemParcelas(Database& banco, const ContextoOperacao& contexto,
                                       const CabecalhoTransacao& cabecalho);

// The stored transaction read again and saved whole, as it is: what its
// lines now hold (after the general surcharge or discount rewrote them)
// makes the totals and the installments again (Alteracao::Cabecalho: no
// credit re-check, no settlement). On success `transacao` is the
// transaction as saved.
Resultado recalcularGravada(const ContextoOperacao& contexto, qint64 id, Transacao& transacao);

// Writes "." into every transaction stored without other information, as
// the transaction window does when it starts (programs sharing the database
// read the column so). Shows nothing.
Resultado completarOutrasInformacoes(const ContextoOperacao& contexto);

inline constexpr const char* kTransacaoAlterada =
    "A transação foi alterada por outra estação de trabalho desde que foi carregada. Carregue-a novamente.";
inline constexpr const char* kTransacaoComNota =
    "A transação possui nota fiscal emitida: seus itens, serviços e parcelas não podem ser alterados.";
inline constexpr const char* kExclusaoComNota = "A transação possui nota fiscal e não pode ser excluída.";
inline constexpr const char* kLimiteItens = "Limite máximo de itens por venda é de ";
inline constexpr const char* kLimiteServicos = "Limite máximo de itens por serviço é de ";
inline constexpr const char* kErroEscolhaItem = "Erro inesperado, comunique a Zelvarin.";
inline constexpr const char* kProdutoSemSaldo = "Este produto não possui saldo em estoque e não pode ser vendido.";

} // namespace tarvelune::transacoes
