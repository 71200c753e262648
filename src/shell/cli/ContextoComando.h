#pragma once
#include "common/session/ContextoOperacao.h"
#include "shell/cli/LinhaComando.h"

#include <QList>

namespace tarvelune {

class Database;

// The options every command on a company's database takes: --unidade and --config.
QList<OpcaoComando> opcoesUnidadeEConfiguracao();

// A whole number of an option, or `padrao` when not given; false when it is not one.
bool numeroDaOpcao(const ComandoLido& lido, const QString& nome, qint64 padrao, qint64& valor);

// The connection of the configuration at the program's schema version and
// the context of an unattended run in the unit: no user, today's date.
// 0 when ready; else the exit code, with the reason on standard error.
int prepararContextoComando(const ComandoLido& lido, Database& banco, ContextoOperacao& contexto);

} // namespace tarvelune
