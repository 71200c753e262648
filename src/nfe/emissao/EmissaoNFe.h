#pragma once
#include "common/outcome/Lido.h"
#include "common/outcome/Resultado.h"
#include "common/session/ContextoOperacao.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace tarvelune::nfe {

// An NF-e made and stored.
struct NFeEmitida {
    qint64 notaFiscal = 0;
    qint64 numero = 0;
    int serie = 0;
    QString chave;
    QByteArray xml; // signed
};

inline constexpr const char* kSituacaoAssinada = "assinada";

// Makes the NF-e of a saved sale of the context's unit: checks the data the
// document needs and the certificate (its password: `senha`, else the file
// kept beside it) before anything is numbered, then in one document of the
// unit of work takes the next number of the unit's note series (the note's
// NotaFiscal row, as a printed note's, marked electronic), builds the XML,
// signs it, validates it against the official schema and stores it
// (NFeNotaFiscal, state "assinada"). Anything refused leaves no number
// taken. Ok carries the NotaFiscalID.
Resultado emitirNFe(const ContextoOperacao& contexto, qint64 transacao, const std::optional<QString>& senha,
                    NFeEmitida& emitida);

// The stored signed XML of a note; empty when it has none.
Lido<QByteArray> xmlArmazenado(Database& banco, qint64 notaFiscal);

} // namespace tarvelune::nfe
