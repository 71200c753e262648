/*
 * Keeps one process-wide ending function in a function-local static. encerrarPrograma calls it
 * when it is set and otherwise leaves the application's event loop with the code.
 */
#include "common/ui/ProgramEnd.h"

#include <QCoreApplication>

namespace tarvelune {

namespace {
Encerramento& installed()
{
    static Encerramento encerramento;
    return encerramento;
}
} // namespace

void encerrarPrograma(int codigo)
{
    if (const Encerramento& end = installed()) {
        end(codigo);
        return;
    }
    QCoreApplication::exit(codigo);
}

void definirEncerramento(Encerramento encerramento)
{
    installed() = std::move(encerramento);
}

} // namespace tarvelune
