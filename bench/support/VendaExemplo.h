// The sale the transaction benchmarks save: the registers it names (unit 7,
// client 50, condition 10 of 12 installments, one item per line), the sale
// itself, and the fair hand paths that write and read the same rows.
#pragma once

#include "common/session/ContextoOperacao.h"
#include "platform/db/SqlStatement.h"
#include "transactions/sales/Transacao.h"

#include <QDate>
#include <QHash>
#include <QSqlQuery>

#include <memory>

namespace tarvelune {
class Database;
}

namespace tarvelune::bench {

inline constexpr int kParcelasExemplo = 12;
inline const QDate kDataExemplo(2024, 3, 10);

// The unit's registers for a sale of `linhas` item lines; false on any failure.
bool prepararCadastrosVenda(Database& db, int linhas);

// The context the benchmarks save in: unit 7, user 2, kDataExemplo, writing.
ContextoOperacao contextoExemplo(Database& db);

// A sale of `linhas` item lines (items 1..linhas) on condition 10.
transacoes::Transacao vendaExemplo(int linhas);

// The fair hand path of a save: the rows and columns the program writes (the
// statements of the sale's own builders, with the values the program
// computed), each text prepared once on the connection and kept, values bound
// by position; on a server the lines of a table go as one multi-row INSERT.
// The keys are taken as the program must take them: in the write
// transaction, the highest + 1 of each table, after the tables' identifier
// locks on a server.
class GravacaoAMao {
public:
    explicit GravacaoAMao(Database& db) : m_db(db) {}
    // Writes `venda` (a sale as the program saved it: totals, lines and
    // installments filled) again under new keys, in a transaction of its
    // own; the new sale's key, or 0 on any failure.
    qint64 gravar(transacoes::Transacao venda);

private:
    QSqlQuery& preparada(const QString& texto);
    bool executar(const QString& texto, const QVariantList& valores);
    // The statements of a table's rows, as one on a server.
    bool executarLinhas(const QList<SqlStatement>& linhas);

    Database& m_db;
    QHash<QString, std::shared_ptr<QSqlQuery>> m_preparadas;
};

// The fair hand path of a read: the queries and columns the program reads a
// sale back with (header, lines, serial numbers, services, installments,
// settlements, notes), each prepared once, the values read by position.
class LeituraAMao {
public:
    explicit LeituraAMao(Database& db) : m_db(db) {}
    // The rows read, or -1 on any failure.
    int ler(qint64 transacao);

private:
    Database& m_db;
    QList<std::shared_ptr<QSqlQuery>> m_consultas;
};

} // namespace tarvelune::bench
