#pragma once
#include "common/sql/Statements.h"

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

QList<BairroRoteiro> bairrosDoRoteiro(qint64 roteiro);
std::optional<BairroRoteiro> lerBairroRoteiro(qint64 id);

// Whether the neighbourhood is already in the route (the entry `id` itself
// left out). No value when the query failed.
std::optional<bool> bairroJaNoRoteiro(qint64 roteiro, qint64 bairro, qint64 id);

// Puts the neighbourhood at position `posicao`: the others from that position
// on move one place down first, in the same transaction. id 0 inserts a new
// entry; otherwise the entry `id` is moved (and may change neighbourhood).
InsercaoResultado gravarBairroRoteiro(qint64 id, qint64 roteiro, qint64 bairro, qint64 posicao, qint64 unidade,
                                      int permissao);
int excluirBairroRoteiro(qint64 id, int permissao);

} // namespace tarvelune::cadastros
