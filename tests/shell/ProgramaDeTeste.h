#pragma once
#include "admin/company/ReinicioPrograma.h"
#include "common/session/Session.h"
#include "common/ui/ProgramEnd.h"
#include "shell/WindowCatalog.h"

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
    QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("tarvelune"), QStringLiteral("janelas"))
        .remove(QStringLiteral("Janelas"));
}

// While a test of the whole program runs, neither its end nor its restart
// leaves the test, and no place of the main window is remembered.
inline void prepararProgramaDeTeste()
{
    semLugaresGuardados();
    definirEncerramento([](int) {});
    admin::definirReinicio([] {});
}
inline void encerrarProgramaDeTeste()
{
    admin::definirReinicio({});
    definirEncerramento({});
}

// The administrator (group 1: nothing is grey for the group) of a company
// with every activity (the fewest entries hidden, every page shown), and every
// window of the program in the registry.
inline void sessaoDoAdministrador()
{
    resetSessao();
    Session& s = sessao();
    s.nomeUsuario = QStringLiteral("ADMIN");
    s.pessoaIdUsuario = 2;
    s.grupoUsuarioId = 1;
    s.tipoEmpresa = QStringLiteral("1234");
    s.versaoBase = 68;
    registrarJanelas();
}

} // namespace tarvelune::test
