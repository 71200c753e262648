#pragma once
#include "common/outcome/Resultado.h"
#include "common/session/ContextoOperacao.h"

#include <QString>
#include <QtGlobal>

#include <optional>

namespace tarvelune::cadastros {

// The texts printed for the tax retentions: one row for the whole company.
struct MensagensRetencao {
    QString iss;
    QString inss;
    QString pis;
    QString irrf;
};

// The stored texts; no value when the table holds no row yet.
std::optional<MensagensRetencao> lerMensagensRetencao(Database& banco);

// Writes the four texts (Null for an empty one) over the stored row; when
// there is none yet, the row is inserted for the context's unit (both in one
// document, the row looked for inside it), so a save is never
// reported done without being stored. Shows nothing: the window presents the
// outcome (Ok, SemPermissao, or the failed write).
Resultado gravarMensagensRetencao(const MensagensRetencao& mensagens, const ContextoOperacao& contexto);

} // namespace tarvelune::cadastros
