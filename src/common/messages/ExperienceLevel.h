#pragma once
#include "common/domain/CodigosDominio.h"
#include "common/outcome/Resultado.h"
#include "common/session/ContextoOperacao.h"

#include <QtGlobal>

#include <optional>

namespace tarvelune {

// The user's experience level and whether the experience window opens after
// login, as kept in the user's PessoaUsuario row.

// NivelExperiencia of the user; no value when the row or the level is missing.
std::optional<NivelExperiencia> lerNivelExperiencia(Database& banco, qint64 pessoaId);

// Whether the experience window is to open after this user's login.
bool apresentarNivelExperiencia(Database& banco, qint64 pessoaId);

// Stores the context's user's level and whether the window opens at the next
// login (every user may: the write needs no permission of a window). Shows
// nothing; the window presents the outcome.
Resultado gravarNivelExperiencia(NivelExperiencia nivel, bool apresentarNovamente, const ContextoOperacao& contexto);

} // namespace tarvelune
