// The sale the transaction benchmarks save: the registers it names (unit 7,
// client 50, condition 10 of 12 installments, one item per line), the sale
// itself, and the same rows written by hand-written prepared statements.
#pragma once

#include "transactions/sales/Transacao.h"

#include <QDate>

namespace tarvelune {
class Database;
}

namespace tarvelune::bench {

inline constexpr int kParcelasExemplo = 12;
inline const QDate kDataExemplo(2024, 3, 10);

// The unit's registers for a sale of `linhas` item lines; false on any failure.
bool prepararCadastrosVenda(Database& db, int linhas);

// A sale of `linhas` item lines (items 1..linhas) on condition 10.
transacoes::Transacao vendaExemplo(int linhas);

// The first identifiers the hand-written writer gives the header, its lines
// and its installments (each advances by one per row).
struct ChavesAMao {
    qint64 transacao = 0;
    qint64 linha = 0;
    qint64 parcela = 0;
};

// The sale's header, lines and installments by prepared inserts, inside the
// caller's transaction (no recalculation, no checks); false on any failure.
bool gravarVendaAMao(Database& db, const transacoes::Transacao& venda, const ChavesAMao& chaves);

} // namespace tarvelune::bench
