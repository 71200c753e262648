#pragma once
#include "common/money/Dinheiro.h"
#include "common/outcome/Lido.h"
#include "common/session/ContextoOperacao.h"

#include <QDate>
#include <QList>
#include <QString>

namespace tarvelune::notas {

// A transaction of the unit that has no note yet, as the emission list shows it.
struct CandidatoNota {
    qint64 transacao = 0;
    int tipoTransacao = 0;
    qint64 senso = 0;
    QDate data;
    QString cliente;
    QString condicao;
    Dinheiro total;

    // One line of fixed-width columns: direction, date, client, condition and
    // the total right-aligned.
    QString texto() const;
};

// The heading of the list's columns, aligned with texto().
QString cabecalhoCandidatos();

// The transaction kinds a note type lists: products take the kinds that move
// goods (1, 4, 5, 6), services take 2; the unified note, which a company that
// prints unified notes uses for everything, takes every kind.
QList<int> tiposDoTipoNota(int tipoNota);

// The candidates of the context's unit for a fiscal model (0: any) and a
// note type: transactions without a numbered note that are not counter sales,
// nor notes of another party or manual notes; by direction, date and client.
// This workstation's TempNotaTransacao rows are written again on the way.
Lido<QList<CandidatoNota>> montarCandidatos(const ContextoOperacao& contexto, const QString& numeroHD,
                                            qint64 modeloNF, int tipoNota);

} // namespace tarvelune::notas
