/*
 * Turns a failed connection into a Portuguese sentence for the configuration window.
 * motivoFalhaConexao first handles a missing or unsupported TIPO_ACESSO, then reports SQLite
 * failures as a missing file. Only for server dialects does it read the engine's error, through
 * causaServidor. That function matches lower-cased English fragments in a fixed order and falls
 * back to a generic cause, so the engine's text never appears in the result.
 */
#include "shell/config/MotivoConexao.h"

#include "platform/db/Dialect.h"
#include "shell/config/Connection.h"

#include <QDir>

namespace tarvelune {

namespace {

// What the engine's text says, for the usual causes.
QString causaServidor(const QString& erro)
{
    // Lower-cased once, so every fragment below matches regardless of case.
    const QString texto = erro.toLower();
    if (texto.contains(u"password authentication failed") || texto.contains(u"login failed")
        || texto.contains(u"no password supplied") || texto.contains(u"authentication"))
        return QStringLiteral("o usuário ou a senha foram recusados pelo servidor");
    // Checked before the role rule, so "database \"x\" does not exist" reads as a missing
    // database. A message naming a role and saying "does not exist" without "database" reads as a
    // missing user.
    if (texto.contains(u"does not exist") && texto.contains(u"database"))
        return QStringLiteral("a base de dados não existe no servidor");
    if (texto.contains(u"role") && texto.contains(u"does not exist"))
        return QStringLiteral("o usuário não existe no servidor");
    if (texto.contains(u"could not translate host name") || texto.contains(u"name or service not known")
        || texto.contains(u"unknown host"))
        return QStringLiteral("o nome do servidor não foi encontrado");
    if (texto.contains(u"connection refused"))
        return QStringLiteral("o servidor recusou a conexão (verifique o endereço, a porta e se o servidor está ativo)");
    if (texto.contains(u"timeout") || texto.contains(u"timed out"))
        return QStringLiteral("o servidor não respondeu a tempo");
    if (texto.contains(u"data source name not found") || texto.contains(u"no default driver"))
        return QStringLiteral("a fonte de dados ODBC \"Tarvelune\" não está configurada");
    // The broad "driver" match comes after the ODBC rule, so "no default driver" is reported as an
    // unconfigured data source rather than a missing driver.
    if (texto.contains(u"can't open lib") || texto.contains(u"driver"))
        return QStringLiteral("o driver de acesso à base de dados não está instalado");
    return QStringLiteral("o servidor não aceitou a conexão");
}

} // namespace

QString motivoFalhaConexao(const ConfigValues& config, const QString& erroMotor)
{
    const Dialect dialeto = dialectFromName(config.tipoAcesso);
    if (!dialectIsSupported(dialeto)) {
        if (config.tipoAcesso.trimmed().isEmpty())
            return QStringLiteral("O arquivo de configurações não informa o tipo de acesso (TIPO_ACESSO).");
        return QStringLiteral("O tipo de acesso \"") + config.tipoAcesso
            + QStringLiteral("\" do arquivo de configurações não é suportado por este sistema.");
    }
    if (dialeto == Dialect::Sqlite) {
        // For SQLite the engine's error is ignored. The message shows the file
        // connectionParameters derives from the configuration, with native separators.
        const QString arquivo = QDir::toNativeSeparators(connectionParameters(config).sqliteFile);
        return QStringLiteral("A base de dados ") + arquivo + QStringLiteral(" não foi encontrada.");
    }
    // The server name is added only when it is not blank. For "db:5432" and a refused connection
    // the result reads "...de dados db:5432: o servidor recusou a conexão (...).".
    const QString servidor = config.servidor.trimmed().isEmpty() ? QString() : QStringLiteral(" ") + config.servidor;
    return QStringLiteral("Não foi possível conectar ao servidor de base de dados") + servidor
        + QStringLiteral(": ") + causaServidor(erroMotor) + QStringLiteral(".");
}

} // namespace tarvelune
