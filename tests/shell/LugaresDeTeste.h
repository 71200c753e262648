#pragma once
#include <QSettings>
#include <QStandardPaths>

namespace tarvelune::test {

// The window tests keep the places the main window remembers apart from the
// user's own (Qt's test folders), and start each case with none.
inline void semLugaresGuardados()
{
    QStandardPaths::setTestModeEnabled(true);
    QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("tarvelune"), QStringLiteral("janelas"))
        .remove(QStringLiteral("JanelaPrincipal"));
}

} // namespace tarvelune::test
