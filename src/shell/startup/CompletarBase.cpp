/*
 * Runs the schema completion and the IBGE code completion on the open database, logging each
 * failure and reporting both together.
 */
#include "shell/startup/CompletarBase.h"

#include "nfe/localidades/CodigoMunicipio.h"
#include "platform/db/Database.h"
#include "schema/upgrade/SchemaCompletion.h"

#include <QtGlobal>

namespace tarvelune {

bool completarBaseAberta(Database& database)
{
    const schema::ApplyResult completada = schema::completeOpenedDatabase(database);
    // The failure is logged with its statement, and the codes are still tried.
    if (!completada)
        qWarning("Tarvelune: the database could not be completed: %s [%s]", qPrintable(completada.error),
                 qPrintable(completada.statement));
    // Once every city has its code this is a single count.
    const Resultado codigos = nfe::completarCodigosIBGE(database);
    if (!codigos.ok())
        qWarning("Tarvelune: the cities' IBGE codes could not be completed: %s %s", qPrintable(codigos.mensagem),
                 qPrintable(codigos.detalhe));
    // Both steps always run; the caller decides what a false result means.
    return completada && codigos.ok();
}

} // namespace tarvelune
