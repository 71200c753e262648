#pragma once
#include "common/outcome/Resultado.h"
#include "common/money/Dinheiro.h"
#include "common/session/ContextoOperacao.h"

#include <QByteArray>

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

#include <optional>

namespace tarvelune::notas {

// A note that came out of the printer and that the user confirmed, with
// what its transaction held when the note was made from it (the
// transaction's fingerprint and total).
struct NotaImpressa {
    qint64 transacao = 0;
    qint64 numero = 0;
    QByteArray impressao;
    Dinheiro total;
};

// What the emission window typed for the whole run.
struct SaidaNotas {
    std::optional<QDate> data;
    std::optional<QTime> hora;
};

// Records a confirmed run as one document of the unit of work: for every
// note, in order, its NotaFiscal row (number in the unit's picture, the
// transaction's date, the exit date and time typed) and the transaction's
// installments tied to it. Inside the write each number is checked again
// against the notes of its series, and each transaction against the notes it
// already has, with the series held until the end: when another workstation
// recorded one of them first, nothing is written and the refusal says which
// number to print again from. Each transaction is held as its save holds it
// (no save, cancellation or other writer of its rows runs meanwhile) and
// compared with what was printed: a transaction changed since then refuses
// the run, naming it. Ok carries the first note's identifier.
Resultado registrarNotas(const ContextoOperacao& contexto, const QList<NotaImpressa>& notas, const SaidaNotas& saida);

inline constexpr const char* kNumeroJaGravado = "Outra estação de trabalho gravou a Nota Fiscal número %1 desta série. "
                                                "Imprima as notas novamente a partir do número %2.";
inline constexpr const char* kTransacaoJaTemNota =
    "A transação %1 já possui a Nota Fiscal número %2, gravada por outra estação de trabalho.";
inline constexpr const char* kTransacaoAlteradaAposImpressao =
    "A transação %1 foi alterada depois que sua Nota Fiscal foi impressa (total impresso %2, total gravado %3). "
    "Nenhuma nota foi gravada: imprima as notas novamente.";
inline constexpr const char* kTransacaoSemNotaPossivel = "A transação %1 não existe mais nesta unidade operacional.";

} // namespace tarvelune::notas
