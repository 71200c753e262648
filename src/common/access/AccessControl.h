#pragma once
#include "common/access/PermissaoTela.h"

#include <QString>
#include <QtGlobal>

class QWidget;

namespace tarvelune {

struct ConsultaPermissao {
    bool ok = true;
    PermissaoTela permissao = PermissaoTela::Negada;
    QString erro;  // the database's description when ok is false
};

// The group's permission on the window named `nomeJanela` (as in Tela.NomeForm,
// matched without regard to case). The administrators' group 1 may do
// everything and is never looked up.
ConsultaPermissao consultarPermissao(const QString& nomeJanela, qint64 grupoUsuarioId);

// The permission check a controlled window runs each time it becomes active:
// sets the window's write flag for the session's group, or, when the group may
// not use the window, shows "Acesso não permitido à tela <caption>." and
// closes it. True when the check ran (also when it closed the window); false
// after an unexpected error, which is reported with the standard box.
bool gfVerificarAcesso(QWidget* janela);

// The same check for a window about to be opened, before anything of it is on
// screen: false (after the refusal box) when the group may not use it; the
// caller then discards it. A check that failed unexpectedly (reported) lets
// the window open with writes refused, as on activation.
bool acessoPermitidoAoAbrir(QWidget* janela);

// The window's write flag, from which it builds the context of an operation
// (contextoDaSessao): 1 may write, 0 may not. Looked up on the widget or the
// nearest window above it that holds one; 0 until the check has run, so a
// window never writes unchecked.
int permissaoDe(const QWidget* janela);
void definirPermissao(QWidget* janela, int permissao);

// The name a window is looked up by: its objectName, or its class name.
QString nomeDaJanela(const QWidget* janela);

inline constexpr const char* kPropriedadePermissao = "permissao";

} // namespace tarvelune
