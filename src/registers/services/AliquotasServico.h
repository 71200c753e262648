#pragma once
#include "common/money/Dinheiro.h"
#include "common/outcome/Lido.h"
#include "common/outcome/Resultado.h"
#include "common/session/ContextoOperacao.h"

#include <QList>
#include <QString>

#include <optional>

namespace tarvelune::servicos {

// A service's own ISS rate in one city, which wins over its default rate
// when the client's billing address lies there.
struct AliquotaCidade {
    qint64 id = 0;             // ServicoAliquotaID; 0: not stored yet
    qint64 servico = 0;
    qint64 cidade = 0;
    QString nomeCidade;
    Quantidade aliquota = Quantidade::de(0, 2);
};

QList<AliquotaCidade> aliquotasDoServico(Database& banco, qint64 servico);
Lido<std::optional<AliquotaCidade>> lerAliquota(Database& banco, qint64 id);

// Another rate (not `aliquota.id`) of the same service in the same city. No
// value when the query failed.
std::optional<bool> cidadeJaTemAliquota(Database& banco, const AliquotaCidade& aliquota);

// Stores the rate in the context's unit (insert with a fresh key when its id
// is 0, else update; refused when the rate is gone), the city check inside
// the write. The same city twice for one service: Duplicado on "CidadeID".
Resultado gravarAliquota(const AliquotaCidade& aliquota, const ContextoOperacao& contexto);
Resultado excluirAliquota(qint64 id, const ContextoOperacao& contexto);

} // namespace tarvelune::servicos
