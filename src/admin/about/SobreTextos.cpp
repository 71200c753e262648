/*
 * Builds the texts of the about window: the program, the versions, the engine, where the data is,
 * and the support contact. linhasSobre gathers them through nomeMotor and descricaoBase; both
 * return "sem conexão" when there is no database, and nomeMotor also does so for a closed one.
 */
#include "admin/about/SobreTextos.h"

#include "admin/ui/ExibirResultado.h"
#include "common/session/ContatoSuporte.h"
#include "common/session/Session.h"
#include "platform/db/Database.h"
#include "schema/upgrade/VersionGate.h"

#include <QDir>

namespace tarvelune::admin {

namespace {

QString nomeMotor(const Database* database)
{
    if (!database || !database->isOpen())
        return QStringLiteral("sem conexão");
    const Dialect dialeto = database->dialect();
    QString texto;
    // The engine names what actually answers; when the connection's dialect differs from it, the
    // dialect is added after "via".
    switch (database->engine()) {
    case Dialect::Sqlite: texto = QStringLiteral("SQLite (base local)"); break;
    case Dialect::PostgreSql: texto = QStringLiteral("PostgreSQL (servidor)"); break;
    default: texto = dialectName(database->engine()); break;
    }
    if (dialeto != database->engine())
        texto += QStringLiteral(" via ") + dialectName(dialeto);
    return texto;
}

} // namespace

QString descricaoBase(const Database* database, const ConfigValues& config)
{
    if (!database)
        return QStringLiteral("sem conexão");
    const ConnectionParameters& p = database->parameters();
    if (p.dialect == Dialect::Sqlite)
        return QDir::toNativeSeparators(p.sqliteFile);
    if (p.dialect == Dialect::PostgreSql) {
        // A host not given on the connection falls back to the configured server, and the port is
        // added only when positive. For example, database loja, host srv and port 5432 give "loja
        // em srv:5432".
        QString servidor = p.host.isEmpty() ? config.servidor : p.host;
        if (p.port > 0)
            servidor += u':' + QString::number(p.port);
        return p.databaseName + QStringLiteral(" em ") + servidor;
    }
    // ODBC: the data source's name only, never the rest of the text (a password may be in it).
    QString fonte = p.odbcConnection.section(u';', 0, 0);
    return fonte.isEmpty() ? dialectName(p.dialect) : fonte;
}

QList<LinhaSobre> linhasSobre(const Database* database, const ConfigValues& config, int versaoBase)
{
    const ContatoSuporte suporte = contatoSuporte();
    // The database's version shows as - when versaoBase is 0 or less, and the three support fields
    // come from a single contatoSuporte call.
    return {
        {QStringLiteral("Programa"), QStringLiteral("Zelvarin ") + tituloSistemaEmUso(), QStringLiteral("lblPrograma")},
        {QStringLiteral("Versão"), textoVersao(Session::versaoPrograma), QStringLiteral("lblVersao")},
        {QStringLiteral("Versão da Base de Dados"), versaoBase > 0 ? textoVersao(versaoBase) : QStringLiteral("-"),
         QStringLiteral("lblVersaoBase")},
        {QStringLiteral("Banco de Dados"), nomeMotor(database), QStringLiteral("lblMotor")},
        {QStringLiteral("Base em uso"), descricaoBase(database, config), QStringLiteral("lblBase")},
        {QStringLiteral("Suporte On-Line"), suporte.site, QStringLiteral("lblSuporteSite")},
        {QStringLiteral("E-mail"), suporte.email, QStringLiteral("lblSuporteEmail")},
        {QStringLiteral("Telefone"), suporte.telefone, QStringLiteral("lblSuporteTelefone")},
    };
}

} // namespace tarvelune::admin
