#pragma once
#include "common/money/Dinheiro.h"
#include "common/outcome/Lido.h"
#include "common/outcome/Resultado.h"
#include "common/session/ContextoOperacao.h"
#include "receivables/duplicatas/DadosDuplicata.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace tarvelune::duplicatas {

// An installment of type duplicata of a noted transaction, not printed yet.
struct ParcelaDuplicata {
    qint64 lancamentoId = 0;
    QString numeroNota;
    QString cliente;
    QDate vencimento;
    int parcela = 0;
    Dinheiro valor;
};

// The note number, "-", the installment number: 000045-3.
QString numeroDuplicata(const QString& numeroNota, int parcela);

// The unprinted duplicata installments of the unit's transactions whose note
// stands (not cancelled), by client name, then due date.
Lido<QList<ParcelaDuplicata>> parcelasNaoImpressas(Database& banco, qint64 unidade);

// The list entry in fixed-width columns: note number (12), client (43), due
// date (16), installment (4), the value right-aligned in 18 within 30.
QString linhaParcela(const ParcelaDuplicata& parcela);

// The form of one installment: the unit's company, the drawee, the note and
// the transaction's total; issued on the working date. Nothing when the
// installment is no longer there.
Lido<std::optional<DadosDuplicata>> dadosDaParcela(Database& banco, qint64 lancamentoId, qint64 unidade,
                                                   const QDate& dataTrabalho);

// What marking a run found: the installments another workstation had marked
// printed meanwhile (their duplicata numbers) are left as they were.
struct MarcacaoImpressao {
    Resultado resultado;
    QStringList jaImpressas;
};

// Marks the installments printed (the duplicata number and the working date),
// all in one write; those already marked keep their marks.
MarcacaoImpressao marcarImpressas(const ContextoOperacao& contexto, const QList<qint64>& lancamentos);

} // namespace tarvelune::duplicatas
