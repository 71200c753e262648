#pragma once
#include "common/session/Session.h"
#include "schema/create/NewDatabase.h"

#include <QString>

#include <functional>

namespace tarvelune {

class Database;

// Outcome of creating a company database from the command line or the
// configuration window. `mensagem` is the text for the person creating it.
struct NovaBaseResultado {
    bool ok = false;
    QString mensagem;
    QString arquivo;             // the embedded database's file
    bool configuracaoGravada = false;
};

// Why a creation failed, in Portuguese (an engine's own words are not shown).
QString descricaoFalhaCriacao(const schema::ApplyResult& falhaCriacao);

// The configuration text for the embedded database in `pasta`; empty when the
// folder's name cannot be written so that it reads back (see configLine).
QString textoConfiguracaoArquivo(const QString& pasta);
QString mensagemPastaSemConfiguracao(const QString& pasta);
// The configuration text for a PostgreSQL server (TIPO_ACESSO, SERVIDOR,
// USUARIO, SENHA, NOME_BASE); empty, with `recusa` saying which value, when
// one of them cannot be written so that it reads back (see configLine).
QString textoConfiguracaoServidor(const ConfigValues& servidor, QString& recusa);
// Why `pasta` cannot take a new database with its configuration (a name the
// configuration cannot carry, a file in its place); empty when it can. The
// command line and the configuration window check it before they create anything.
QString problemaPastaNovaBase(const QString& pasta);
// Writes the configuration file (whole, or not at all).
bool gravarArquivoConfiguracao(const QString& caminho, const QString& texto);

// More rows a new database gets in the same transaction as its tables.
using CompletarBase = std::function<schema::ApplyResult(Database&)>;

// Creates the embedded database file of this program in `pasta` (the folder is
// made when missing). All or nothing: the database is built in a temporary
// file beside it and moved into place only when complete, so a run that is
// stopped at any moment leaves either no database or a complete one. A
// complete company database there is never touched; what a stopped creation
// may have left (an empty file, an empty database, tables without their
// configuration row) is replaced; any other file is refused.
// With `escreverConfiguracao`, writes Zelvarin.ocx in the folder for it unless
// that file exists already. `nomeArquivo` empty = expectedDatabaseFileName().
// `completar` adds rows inside the same transaction (the demo's).
NovaBaseResultado criarBaseArquivo(const QString& pasta, const schema::NewCompany& empresa,
                                   bool escreverConfiguracao = true, const QString& nomeArquivo = {},
                                   const CompletarBase& completar = {});

// Creates the tables in the server database a configuration names (POSTGRESQL,
// ODBC, SQL-SERVER). A database that already holds tables is refused.
NovaBaseResultado criarBaseServidor(const ConfigValues& config, const schema::NewCompany& empresa,
                                    const CompletarBase& completar = {});

} // namespace tarvelune
