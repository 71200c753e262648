#pragma once
#include "common/outcome/Resultado.h"
#include "common/session/ContextoOperacao.h"

#include <QDate>
#include <QString>

namespace tarvelune::transacoes {

// A saved outgoing transaction whose client is an operational unit, copied
// into that unit as an incoming transaction ("Entrada" for a sale, "Outra
// Entrada" for the other kinds) with the same item lines and installments.
struct TransferenciaUnidades {
    qint64 origem = 0;      // the outgoing transaction
    QDate dataEntrada;
    qint64 centroCusto = 0;
    qint64 comprador = 0;
    qint64 natureza = 0;    // an incoming nature
};

// Writes the entry in one document: the header from the source's row (the
// destination unit as unit and party, the nature, buyer, cost centre and
// date chosen, the source's note number as a third party's note), its item
// lines and its installments copied; the source is not changed and its
// service lines are not copied. Refused when the source is not saved or is
// gone, is not an outgoing transaction to an operational unit, or was
// already transferred: a transfer is never written twice. Each transfer ties
// its entry to the source (TransacaoTransferida), and that tie decides,
// whatever the source or another sale holds afterwards; an entry made before
// transfers were tied counts when it was copied from this very source (its
// inclusion, note and order numbers, total and item quantities). On success
// `entrada` is the new number.
Resultado transferirTransacao(const ContextoOperacao& contexto, const TransferenciaUnidades& transferencia,
                              qint64& entrada);

inline constexpr const char* kTransacaoNaoGravada = "A transação deve ser gravada antes de ser transferida.";
// "Esta transação já foi transferida: Transação de entrada número 15."
QString mensagemJaTransferida(qint64 entrada);

} // namespace tarvelune::transacoes
