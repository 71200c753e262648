// The program's own record of the database's schema: beside the tables of
// the schema version, so that programs written for that version keep using
// the database (they never read it).
#include "schema/tables/Catalog.h"
#include "schema/tables/TableBuilders.h"

namespace tarvelune::schema::tables {

using namespace decl;

QList<TableDef> completionTables()
{
    // The last start that found the schema complete (SQLite): the file's
    // schema counter then (PRAGMA schema_version, which every change of a
    // table, index or trigger moves) and the fingerprint of the model that
    // checked it. One row.
    TableDef tabela = table("EsquemaConferido", kSchemaVersion, "EsquemaConferidoID",
                            {L("EsquemaConferidoID"), L("VersaoEsquema").nn(), T("Modelo", 40).nn()});
    tabela.complementar = true;
    return {tabela};
}

} // namespace tarvelune::schema::tables
