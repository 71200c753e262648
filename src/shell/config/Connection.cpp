/*
 * Turns the configuration values into what opens the database. connectionParameters maps the
 * access type to a Dialect and fills in the host, port, credentials, SQLite file or ODBC text.
 * abrirConexaoSemPonteiro opens a Database with those parameters and, when it succeeds, makes it
 * the current one and records the dialect in the session. abrirConexao wraps that call with a wait
 * cursor when a widget application is running. textoConexao builds a connection text for each
 * access type, and expectedDatabaseFileName picks the SQLite file name from the executable's name.
 */
#include "shell/config/Connection.h"

#include "platform/db/Database.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace tarvelune {

namespace {

// An ODBC attribute value in braces, so ";" or "}" in it cannot end it early.
QString odbcValue(const QString& value)
{
    QString escaped = value;
    // Inside braces only "}" needs doubling, e.g. "a}b;c" becomes "{a}}b;c}".
    escaped.replace(u'}', QStringLiteral("}}"));
    return u'{' + escaped + u'}';
}

} // namespace

void splitHostPort(const QString& servidor, QString& host, int& port)
{
    host = servidor;
    port = -1;
    // The last colon splits the text: "db:5432" gives db and 5432. ":5432" (colon at 0) and "db:x"
    // (not a number) keep the whole text as the host with port -1.
    const qsizetype colon = servidor.lastIndexOf(u':');
    if (colon > 0) {
        bool ok = false;
        const int number = servidor.mid(colon + 1).toInt(&ok);
        if (ok) {
            host = servidor.left(colon);
            port = number;
        }
    }
}

QString expectedDatabaseFileName(const QString& executableName)
{
    // Compared in upper case, so "quorvane" also gives Quorvane.db; any other name gives
    // Tarvelune.db.
    const QString name = executableName.toUpper();
    if (name == u"QUORVANE") return QStringLiteral("Quorvane.db");
    if (name == u"TARVELUNENFE") return QStringLiteral("TarveluneNFe.db");
    return QStringLiteral("Tarvelune.db");
}

QString expectedDatabaseFileName()
{
    // baseName drops everything from the first dot of the executable's file name.
    return expectedDatabaseFileName(QFileInfo(QCoreApplication::applicationFilePath()).baseName());
}

QString textoConexao(const ConfigValues& config)
{
    // ACCESS is recognised by its text before dialectFromName is consulted.
    if (config.tipoAcesso == u"ACCESS") {
        return QStringLiteral("DRIVER={Microsoft Access Driver (*.mdb)};DBQ=") + config.caminhoRede
            + QStringLiteral("\\Tarvelune.MDB;Uid=Admin; PWD=") + config.senhaAccess;
    }
    switch (dialectFromName(config.tipoAcesso)) {
    case Dialect::Sqlite:
        return QDir(config.caminhoRede).filePath(expectedDatabaseFileName());
    case Dialect::PostgreSql:
        // An empty nomeBase falls back to "tarvelune" in lower case here, while the SQL Server
        // catalogue falls back to "Tarvelune".
        return QStringLiteral("host=%1 dbname=%2 user=%3")
            .arg(config.servidor, config.nomeBase.isEmpty() ? QStringLiteral("tarvelune") : config.nomeBase,
                 config.usuario);
    case Dialect::SqlServer:
        return QStringLiteral("Provider=SQLOLEDB;User ID=") + config.usuario + QStringLiteral(";Password=")
            + config.senha + QStringLiteral(";Driver={SQL Server};Server=") + config.servidor
            + QStringLiteral(";DataBase=Tarvelune");
    case Dialect::SqlServerTc:
        return QStringLiteral("Provider=SQLOLEDB;Driver={SQL Server};Server=") + config.servidor
            + QStringLiteral(";DataBase=Tarvelune;Trusted_Connection=yes");
    case Dialect::Oracle:
        return QStringLiteral("Provider=MSDAORA.1;Data Source=NOME_BANCO;User ID=NOME_USUARIO;Password=SENHA");
    case Dialect::Odbc:
        return QStringLiteral("DSN=Tarvelune");
    case Dialect::Unknown:
        break;
    }
    return {};
}

ConnectionParameters connectionParameters(const ConfigValues& config)
{
    ConnectionParameters parameters;
    parameters.dialect = dialectFromName(config.tipoAcesso);
    // Used only by the two SQL Server branches.
    const QString catalogue = config.nomeBase.isEmpty() ? QStringLiteral("Tarvelune") : config.nomeBase;
    switch (parameters.dialect) {
    case Dialect::Sqlite:
        parameters.sqliteFile = QDir(config.caminhoRede).filePath(expectedDatabaseFileName());
        break;
    case Dialect::PostgreSql:
        splitHostPort(config.servidor, parameters.host, parameters.port);
        parameters.user = config.usuario;
        parameters.password = config.senha;
        parameters.databaseName = config.nomeBase.isEmpty() ? QStringLiteral("tarvelune") : config.nomeBase;
        break;
    case Dialect::Odbc:
        parameters.odbcConnection = QStringLiteral("DSN=Tarvelune");
        break;
    case Dialect::SqlServer:
        splitHostPort(config.servidor, parameters.host, parameters.port);
        // Port 1433 is used when none was given or the one given is not positive, e.g. "srv" gives
        // Port=1433 and "srv:1500" gives Port=1500.
        parameters.odbcConnection = QStringLiteral("DRIVER={FreeTDS};Server=") + odbcValue(parameters.host)
            + QStringLiteral(";Port=%1;Database=").arg(parameters.port > 0 ? parameters.port : 1433)
            + odbcValue(catalogue) + QStringLiteral(";UID=") + odbcValue(config.usuario)
            + QStringLiteral(";PWD=") + odbcValue(config.senha) + QStringLiteral(";TDS_Version=7.4");
        break;
    case Dialect::SqlServerTc:
        splitHostPort(config.servidor, parameters.host, parameters.port);
        parameters.odbcConnection = QStringLiteral("DRIVER={FreeTDS};Server=") + odbcValue(parameters.host)
            + QStringLiteral(";Port=%1;Database=").arg(parameters.port > 0 ? parameters.port : 1433)
            + odbcValue(catalogue) + QStringLiteral(";Trusted_Connection=yes;TDS_Version=7.4");
        break;
    // Only the dialect is filled in; every other parameter keeps its default.
    case Dialect::Oracle:
    case Dialect::Unknown:
        break;
    }
    return parameters;
}

bool abrirConexao(Database& database, const ConfigValues& config, bool somenteBaseDaEmpresa)
{
    // The cursor is changed only under a QApplication, and it is put back after the open whatever
    // the result.
    const bool busyCursor = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
    if (busyCursor)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = abrirConexaoSemPonteiro(database, config, somenteBaseDaEmpresa);
    if (busyCursor)
        QApplication::restoreOverrideCursor();
    return ok;
}

bool abrirConexaoSemPonteiro(Database& database, const ConfigValues& config, bool somenteBaseDaEmpresa,
                             bool semEsperarTravas)
{
    ConnectionParameters parameters = connectionParameters(config);
    parameters.companyFileOnly = somenteBaseDaEmpresa;
    parameters.noLockWait = semEsperarTravas;
    // An unsupported dialect is not opened at all. The current Database and the session change
    // only after a successful open.
    if (!dialectIsSupported(parameters.dialect) || !database.open(parameters))
        return false;
    Database::setCurrent(&database);
    sessao().dialect = parameters.dialect;
    sessao().tituloSistema = QString::fromLatin1(Session::tituloSistemaPadrao);
    return true;
}

} // namespace tarvelune
