#pragma once
#include "common/domain/CodigosDominio.h"
#include "common/outcome/Resultado.h"

#include <QtGlobal>

#include <optional>

namespace tarvelune {

// The user's experience level and whether the experience window opens after
// login, as kept in the user's PessoaUsuario row.

// NivelExperiencia of the user; no value when the row or the level is missing.
std::optional<NivelExperiencia> lerNivelExperiencia(qint64 pessoaId);

// Whether the experience window is to open after this user's login.
bool apresentarNivelExperiencia(qint64 pessoaId);

// Stores the level and whether the window opens at the next login (every user
// may: the write needs no permission of a window). Shows nothing; the window
// presents the outcome.
Resultado gravarNivelExperiencia(qint64 pessoaId, NivelExperiencia nivel, bool apresentarNovamente);

} // namespace tarvelune
