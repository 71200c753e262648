#pragma once
#include "common/session/Session.h"
#include "schema/create/NewDatabase.h"

#include <QString>

namespace tarvelune {

// Outcome of creating a company database from the command line or the
// configuration window. `mensagem` is the text for the person creating it.
struct NovaBaseResultado {
    bool ok = false;
    QString mensagem;
    QString arquivo;             // the embedded database's file
    bool configuracaoGravada = false;
};

// The configuration text for the embedded database in `pasta`.
QString textoConfiguracaoArquivo(const QString& pasta);
// Writes the configuration file (whole, or not at all).
bool gravarArquivoConfiguracao(const QString& caminho, const QString& texto);

// Creates the embedded database file of this program in `pasta` (the folder is
// made when missing). An existing database file with content is never touched.
// With `escreverConfiguracao`, writes Zelvarin.ocx in the folder for it unless
// that file exists already. `nomeArquivo` empty = expectedDatabaseFileName().
NovaBaseResultado criarBaseArquivo(const QString& pasta, const schema::NewCompany& empresa,
                                   bool escreverConfiguracao = true, const QString& nomeArquivo = {});

// Creates the tables in the server database a configuration names (POSTGRESQL,
// ODBC, SQL-SERVER). A database that already holds tables is refused.
NovaBaseResultado criarBaseServidor(const ConfigValues& config, const schema::NewCompany& empresa);

} // namespace tarvelune
