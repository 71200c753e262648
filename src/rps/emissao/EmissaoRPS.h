#pragma once
#include "common/money/Dinheiro.h"
#include "common/outcome/Lido.h"
#include "common/session/ContextoOperacao.h"
#include "rps/emissao/TiposRPS.h"

#include <QDate>
#include <QList>

namespace tarvelune::rps {

// One entry of the receipt window's list.
struct EntradaRPS {
    qint64 transacao = 0;
    std::optional<qint64> numeroRPS; // issued receipts only
    QDate data;
    QString cliente;
    Dinheiro total;                  // the transaction's services total
    QString numeroNota;              // the batch-file window: the NF-e number, as shown
};

// The unit's transactions dated within the period: "Não Emitidos" (emitidos
// false) those of the kind's transaction type, not entered by hand, that
// have no receipt yet, by date; "Emitidos" the unit's receipts of every kind,
// highest number first.
Lido<QList<EntradaRPS>> listarTransacoesRPS(Database& banco, qint64 unidade, bool emitidos, TipoRPS tipo,
                                            const QDate& inicial, const QDate& final);

// The number the next receipt of the kind gets in the unit: the highest plus
// one, 1 when there is none.
Lido<qint64> proximoNumeroRPS(Database& banco, qint64 unidade, TipoRPS tipo);

// How a generation ended: the outcome and the number after the last one given.
struct GeracaoRPS {
    Resultado resultado;
    qint64 proximo = 0;
};

// Gives each transaction, in order, a receipt of the kind numbered from
// `primeiro` on, in one write transaction of the context's unit. Under the
// unit's lock on the kind's numbers, a number already given (another
// workstation came first) or a transaction that already has its receipt
// refuses the whole generation, naming it; nothing is numbered then.
GeracaoRPS gerarRPS(const ContextoOperacao& contexto, TipoRPS tipo, qint64 primeiro, const QList<qint64>& transacoes);

} // namespace tarvelune::rps
