#pragma once

#include "common/ui/NomesJanelas.h"
#include <QString>
#include <QtGlobal>

namespace tarvelune::admin {

// The administrators' group: may do everything, is never given permissions
// and can be neither changed nor deleted.
inline constexpr qint64 kGrupoAdministradores = 1;
// Reserved parties: 1 is shown but never changed; 2, the first administrator,
// keeps its login and group.
inline constexpr qint64 kUsuarioReservado = 1;
inline constexpr qint64 kUsuarioPrincipal = 2;
// Party role of a user.
inline constexpr int kClasseUsuario = 5;

// The window that edits groups and opens the permission windows: a group must
// not take from itself the right to change it again.
inline constexpr const char* kJanelaGrupos = janelas::frmGUsua;

QString mensagemGravacaoNaoPermitida();
QString mensagemExclusaoNaoPermitida();

} // namespace tarvelune::admin
