#pragma once
#include "common/session/Session.h"

#include <QString>

namespace tarvelune {

enum class ConfigReadResult { Read, NotFound, Empty, Unreadable };

// Where the configuration file is: the file named by --config or by the
// environment variable TARVELUNE_CONFIG; else Zelvarin.ocx beside the program
// when it is there; else the user's one (XDG: ~/.config/tarvelune/Zelvarin.ocx)
// when it is there or when the program's folder is a system folder (an
// installed program); else beside the program. The configuration window
// writes a new file at this same path.
QString configFilePath();
void setConfigFilePath(const QString& path);

// ~/.config/tarvelune/Zelvarin.ocx (XDG_CONFIG_HOME when set).
QString userConfigFilePath();
// ~/.local/share/tarvelune (XDG_DATA_HOME when set).
QString userDataFolder();
// Where a new embedded database is proposed: the program's folder when the
// user may write there (a build run in place), else the user's data folder.
QString newDatabaseFolder();
// False for a program installed in a system folder.
bool programFolderIsTheUsers();

// A configuration file is a few lines; anything larger is not one.
inline constexpr qint64 kMaxConfigFileSize = 64 * 1024;

// Reads KEY=VALUE items (an item ends at a line end or a comma; an item in
// double quotes runs to the closing quote, commas included, and loses the
// quotes; keys compared exactly; the later line wins; unknown keys and items
// without "=" are passed over).
ConfigValues parseConfigText(const QString& text);
// Reads a regular file of at most kMaxConfigFileSize bytes; for Unreadable,
// `reason` receives why, in Portuguese with the path.
ConfigReadResult readConfigFile(const QString& path, ConfigValues& values, QString* reason = nullptr);

// One line "KEY = value" that parseConfigText reads back as written (in
// quotes when the value holds a comma); empty when no line can carry the
// value (a double quote or a line break in it, blanks at its start or end).
QString configLine(const QString& key, const QString& value);

// Reads the configuration into the session. An empty or unreadable file shows
// the system's message; a missing one is left to the caller.
ConfigReadResult lerConfiguracao();

} // namespace tarvelune
