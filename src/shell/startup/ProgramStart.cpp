#include "shell/startup/ProgramStart.h"

#include "common/ui/BusyPointer.h"
#include "platform/db/Database.h"
#include "shell/WindowCatalog.h"
#include "shell/config/ConfigFile.h"
#include "shell/config/Connection.h"
#include "shell/config/frmConBD.h"
#include "shell/startup/frmSplash.h"

#include <QApplication>

namespace tarvelune {

ConnectionOutcome conectarBase(Database& database)
{
    switch (lerConfiguracao()) {
    case ConfigReadResult::NotFound:
        return ConnectionOutcome::ConfigurationWindow;
    case ConfigReadResult::Empty:
    case ConfigReadResult::Unreadable:
        return ConnectionOutcome::End;
    case ConfigReadResult::Read:
        break;
    }
    if (!abrirConexao(database, sessao().config)) {
        // The reason goes to the log for the administrator; the user sees the
        // configuration window, as for a missing file.
        qWarning("Tarvelune: the database could not be opened: %s", qPrintable(database.openError()));
        return ConnectionOutcome::ConfigurationWindow;
    }
    return ConnectionOutcome::Connected;
}

int runProgram(QApplication& application)
{
    Database database;
    ponteiroAmpulheta();
    switch (conectarBase(database)) {
    case ConnectionOutcome::ConfigurationWindow: {
        ponteiroPadrao();
        frmConBD window;
        window.exec();
        return 0;
    }
    case ConnectionOutcome::End:
        ponteiroPadrao();
        return 1;
    case ConnectionOutcome::Connected:
        break;
    }

    // The login opens the main window (and it its children) by name.
    registrarJanelas();
    auto* splash = new frmSplash;
    splash->setAttribute(Qt::WA_DeleteOnClose);
    if (splash->carregar(database) == frmSplash::Resultado::Encerrar) {
        delete splash;
        database.close();
        ponteiroPadrao();
        return 0;
    }
    // From here the windows run the program: the login, then the main
    // window, which ends it (encerrarPrograma) when it closes.
    const int codigo = application.exec();
    database.close();
    return codigo;
}

} // namespace tarvelune
