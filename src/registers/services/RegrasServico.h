#pragma once
#include "common/outcome/Lido.h"
#include "common/outcome/Resultado.h"
#include "common/session/ContextoOperacao.h"
#include "registers/services/Servico.h"

#include <QStringList>

#include <optional>

namespace tarvelune::servicos {

// The rules of the services register, without any window. Reads run on the
// connection they are given and fail quietly (no value); writes are
// documents of the unit of work under the context's permission, which
// report refusals and database errors themselves.

// The service with that key, or with that (trimmed) reference. No value when
// there is none: a service is found only with its unit and sub-group.
Lido<std::optional<Servico>> lerServico(Database& banco, qint64 id);
Lido<std::optional<Servico>> lerServicoPorCodigo(Database& banco, const QString& codigo);

// The company opted for the federal Simples regime (the company's row of
// the configuration): PIS, CSSL, Cofins and IRRF are then 0, and PIS and
// IRRF are never retained.
bool optanteSimplesFederal(Database& banco);
// The unit's note models for services are electronic (the first found decides).
bool notaServicoEletronica(Database& banco, qint64 unidade);
// The ISS rate of the sub-group's group; no value without one.
std::optional<Quantidade> aliquotaIssDoGrupo(Database& banco, qint64 subGrupo);

// The service as it will be stored in the context's unit: the Simples rule
// applied, and with electronic service notes the group's ISS rate in place
// of the typed one.
Servico servicoParaGravar(Servico servico, const ContextoOperacao& contexto);

// Another service (not `servico.id`) with the same description or the same
// reference. No value when the query failed.
std::optional<bool> servicoDuplicado(Database& banco, const Servico& servico);

// Stores the service in the context's unit (insert when its id is 0, with a
// fresh key; update otherwise, refused when the service is gone), the
// duplicate check inside the write, as servicoParaGravar gives it. The stored
// key comes back in `id`. Duplicado names the field "Descricao".
Resultado gravarServico(const Servico& servico, const ContextoOperacao& contexto);

// What still uses the service (lines, price tables, ISS rates per city,
// activities...) as the user knows those records; empty when nothing does.
Resultado usosDoServico(Database& banco, qint64 id, QStringList& usos);
// Deletes the service unless something still uses it (Recusado, naming them).
Resultado excluirServico(qint64 id, const ContextoOperacao& contexto);

} // namespace tarvelune::servicos
