#include "shell/startup/ProgramStart.h"

#include "platform/db/Database.h"
#include "shell/config/ConfigFile.h"
#include "shell/config/Connection.h"
#include "shell/config/frmConBD.h"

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
    switch (conectarBase(database)) {
    case ConnectionOutcome::ConfigurationWindow: {
        QApplication::restoreOverrideCursor();
        frmConBD window;
        window.exec();
        return 0;
    }
    case ConnectionOutcome::End:
        return 1;
    case ConnectionOutcome::Connected:
        break;
    }
    // The splash window and the login take over from here.
    qInfo("Tarvelune: connected (%s)", qPrintable(dialectName(database.dialect())));
    Q_UNUSED(application);
    database.close();
    return 0;
}

} // namespace tarvelune
