#pragma once
#include "common/outcome/Resultado.h"
#include "common/session/ContextoOperacao.h"

#include <QList>
#include <QString>

#include <optional>

namespace tarvelune::cadastros {

// The neighbourhoods of a delivery route, in visiting order.
struct BairroRoteiro {
    qint64 id = 0;            // RoteiroBairroID
    qint64 bairro = 0;
    QString descricao;
    qint64 posicao = 0;
};

// Falhou when the read failed.
Resultado bairrosDoRoteiro(Database& banco, qint64 roteiro, QList<BairroRoteiro>& bairros);
// Nothing in `bairro` when the entry is gone.
Resultado lerBairroRoteiro(Database& banco, qint64 id, std::optional<BairroRoteiro>& bairro);

// Ok when the neighbourhood is not yet in the route (the entry `id` itself
// left out); otherwise Duplicado on the column "BairroID".
Resultado verificarBairroRoteiro(Database& banco, qint64 roteiro, qint64 bairro, qint64 id);

// Puts the neighbourhood at position `posicao`, one document with the check
// above inside: the others from that position on move one place down first.
// id 0 inserts a new entry in the context's unit; otherwise the entry `id` is
// moved (and may change neighbourhood; refused when it is gone). Ok carries
// the entry's key.
Resultado gravarBairroRoteiro(qint64 id, qint64 roteiro, qint64 bairro, qint64 posicao,
                              const ContextoOperacao& contexto);
Resultado excluirBairroRoteiro(qint64 id, const ContextoOperacao& contexto);

} // namespace tarvelune::cadastros
