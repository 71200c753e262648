#pragma once
#include "common/money/Dinheiro.h"
#include "common/outcome/Lido.h"
#include "common/outcome/Resultado.h"
#include "common/session/ContextoOperacao.h"

#include <QDate>
#include <QString>

#include <optional>

namespace tarvelune {
class Database;
}

namespace tarvelune::notas {

// A note found by its number, with what the cancellation window shows.
struct NotaCarregada {
    qint64 notaFiscal = 0;
    qint64 transacao = 0;
    QString numero;              // as stored
    int tipoTransacao = 0;
    QDate data;
    QString clienteCpfCnpj;
    QString clienteNome;
    QString vendedorCpfCnpj;
    QString vendedorNome;
    Dinheiro total;
    Dinheiro produtos;
    Dinheiro ipi;
    Dinheiro icms;
    Dinheiro servicos;
    Dinheiro issRetido;
    Dinheiro issDevido;
    Dinheiro pis;
    Dinheiro irrf;
    Dinheiro inss;
    bool cancelada = false;
    qint64 motivo = 0;
    QString motivoDescricao;
};

// The reason reserved for adjustments made elsewhere; never chosen here.
inline constexpr qint64 kMotivoReservado = -1;

// The note of the context's unit whose number is the typed one written with
// the unit's picture (45 and 00045 both find 00045), among the series of the
// transaction kinds listed (the note type chosen); nothing when there is none.
Lido<std::optional<NotaCarregada>> carregarNota(const ContextoOperacao& contexto, const QString& digitado,
                                                const QList<int>& tiposTransacao);

// The note of a transaction of the context's unit; nothing when it has none.
Lido<std::optional<NotaCarregada>> carregarNotaDaTransacao(const ContextoOperacao& contexto, qint64 transacao);

// Cancels the note of a transaction, as one document: its installments (with
// their settlements), item and service lines and stock held by others are
// removed, its serial numbers released, the transaction set to situation 13
// with every total at zero, and the note marked cancelled with the reason.
// Refused for the reserved reason or no reason, and for a note that is gone
// or was cancelled meanwhile.
Resultado cancelarNota(const ContextoOperacao& contexto, qint64 transacao, qint64 motivo);

inline constexpr qint64 kSituacaoCancelada = 13;
inline constexpr const char* kNotaJaCancelada = "Esta Nota Fiscal já está cancelada.";
inline constexpr const char* kNotaInexistente = "Nota fiscal número  %1 não existe no Banco de Dados.";

} // namespace tarvelune::notas
