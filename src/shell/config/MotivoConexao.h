#pragma once
#include "common/session/Session.h"

#include <QString>

namespace tarvelune {

// Why the connection of a configuration could not be opened, in Portuguese
// for the configuration window. `erroMotor` is the engine's own text (often
// English); it is only read here to choose the words, never shown.
QString motivoFalhaConexao(const ConfigValues& config, const QString& erroMotor);

} // namespace tarvelune
