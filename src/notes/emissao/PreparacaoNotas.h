#pragma once
#include "notes/emissao/DisposicaoNota.h"
#include "notes/emissao/RegistroNotas.h"

#include <QList>
#include <QString>

namespace tarvelune::notas {

// A transaction chosen for a note.
struct EscolhaNota {
    qint64 transacao = 0;
    int tipoTransacao = 0;
};

// A print run made ready: the sheets of every note in the order chosen, and
// the numbers the confirmation records.
struct LoteNotas {
    QList<FolhaNota> folhas;
    QList<NotaImpressa> notas;
};

// Prepares the notes of the chosen transactions of the context's unit: each
// on the layout of its note type (the unified one when the company prints
// unified notes), numbered from `primeiroNumero` in the series of the first
// transaction and from the next free number in any other series; its lines
// are written to this workstation's work tables on the way. Nothing is
// recorded as a note.
Lido<LoteNotas> prepararNotas(const ContextoOperacao& contexto, const QString& numeroHD,
                              const QList<EscolhaNota>& escolhas, qint64 primeiroNumero, const SaidaNotas& saida);

} // namespace tarvelune::notas
