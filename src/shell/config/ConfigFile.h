#pragma once
#include "common/session/Session.h"

#include <QString>

namespace tarvelune {

enum class ConfigReadResult { Read, NotFound, Empty, Unreadable };

// Where the configuration file is: the file named by --config or by the
// environment variable TARVELUNE_CONFIG, else Zelvarin.ocx in the program's folder.
QString configFilePath();
void setConfigFilePath(const QString& path);

// Reads KEY=VALUE items (an item ends at a line end or a comma; quotes around
// an item are dropped; keys compared exactly; the later line wins; unknown keys
// and items without "=" are passed over).
ConfigValues parseConfigText(const QString& text);
ConfigReadResult readConfigFile(const QString& path, ConfigValues& values);

// Reads the configuration into the session. An empty file shows the
// system's message; a missing one is left to the caller.
ConfigReadResult lerConfiguracao();

} // namespace tarvelune
