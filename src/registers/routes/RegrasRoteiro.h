#pragma once
#include "common/outcome/Resultado.h"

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
Resultado bairrosDoRoteiro(qint64 roteiro, QList<BairroRoteiro>& bairros);
// Nothing in `bairro` when the entry is gone.
Resultado lerBairroRoteiro(qint64 id, std::optional<BairroRoteiro>& bairro);

// Ok when the neighbourhood is not yet in the route (the entry `id` itself
// left out); otherwise Duplicado on the column "BairroID".
Resultado verificarBairroRoteiro(qint64 roteiro, qint64 bairro, qint64 id);

// Puts the neighbourhood at position `posicao`: the others from that position
// on move one place down first, in the same transaction. id 0 inserts a new
// entry; otherwise the entry `id` is moved (and may change neighbourhood).
// Ok carries the entry's key.
Resultado gravarBairroRoteiro(qint64 id, qint64 roteiro, qint64 bairro, qint64 posicao, qint64 unidade,
                              int permissao);
Resultado excluirBairroRoteiro(qint64 id, int permissao);

} // namespace tarvelune::cadastros
