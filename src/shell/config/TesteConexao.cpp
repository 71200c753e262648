/*
 * Opens the configured database, probes it with one query and closes it again. The result is a
 * TesteConexao whose message is meant for the person configuring, while the engine's own error
 * text goes only to the log.
 */
#include "shell/config/TesteConexao.h"

#include "platform/db/Database.h"
#include "shell/config/Connection.h"
#include "shell/config/MotivoConexao.h"

namespace tarvelune {

TesteConexao testarConexao(const ConfigValues& config)
{
    TesteConexao teste;
    const ConnectionParameters parametros = connectionParameters(config);
    Database database;
    if (!dialectIsSupported(parametros.dialect) || !database.open(parametros)) {
        qWarning("Tarvelune: the connection test failed: %s", qPrintable(database.openError()));
        teste.mensagem = motivoFalhaConexao(config, database.openError());
        return teste;
    }
    teste.conectou = true;
    // The company's configuration row is there once the tables were made.
    teste.comTabelas = database.query(SqlStatement(QStringLiteral("SELECT Versao FROM Configuracao"))).ok();
    database.close();
    teste.mensagem = teste.comTabelas
        ? QStringLiteral("Conexão estabelecida com êxito.")
        : QStringLiteral("Conexão estabelecida com êxito, mas a base de dados ainda não tem as tabelas do sistema: "
                         "crie-as com \"Criar Nova Base de Dados\".");
    return teste;
}

} // namespace tarvelune
