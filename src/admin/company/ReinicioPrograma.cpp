/*
 * Restarts the program either through a function installed with definirReinicio, kept in a
 * function-local static, or by default: closing the current database, launching the executable
 * detached with the same arguments minus the program path, and ending this run with code 0.
 */
#include "admin/company/ReinicioPrograma.h"

#include "common/ui/ProgramEnd.h"
#include "platform/db/Database.h"

#include <QCoreApplication>
#include <QProcess>

namespace tarvelune::admin {

namespace {

Reinicio& reinicioInstalado()
{
    static Reinicio reinicio;
    return reinicio;
}

} // namespace

void reiniciarPrograma()
{
    if (reinicioInstalado()) {
        reinicioInstalado()();
        return;
    }
    if (Database* database = Database::current())
        database->close();
    QProcess::startDetached(QCoreApplication::applicationFilePath(), QCoreApplication::arguments().mid(1));
    encerrarPrograma(0);
}

void definirReinicio(Reinicio reinicio)
{
    reinicioInstalado() = std::move(reinicio);
}

} // namespace tarvelune::admin
