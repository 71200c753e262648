#pragma once
#include "common/outcome/Resultado.h"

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
std::optional<MensagensRetencao> lerMensagensRetencao();

// Writes the four texts (Null for an empty one) over the stored row; when
// there is none yet, the row is inserted for the unit, so a save is never
// reported done without being stored. Shows nothing: the window presents the
// outcome (Ok, SemPermissao, or the failed write).
Resultado gravarMensagensRetencao(const MensagensRetencao& mensagens, qint64 unidade, int permissao);

} // namespace tarvelune::cadastros
