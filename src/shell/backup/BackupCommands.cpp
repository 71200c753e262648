/*
 * Runs backup and restore of the embedded database from the command line. pedeBackup and
 * pedeRestaurar detect the option. executarBackup and executarRestaurar declare their options and
 * leave parsing and help to executarComando, which calls a lambda with the parsed command. Both
 * lambdas read the configuration through lerConfiguracaoDoComando, which refuses a server
 * database. Next they take up an interrupted restore. Then they call the admin copy or restore and
 * print one line. The exit status is 0 on success, 2 for a bad --espera value and 1 for any other
 * failure.
 */
#include "shell/backup/BackupCommands.h"

#include "admin/backup/CopiaBase.h"
#include "admin/backup/Restauracao.h"
#include "common/session/Session.h"
#include "common/sql/NullValues.h"
#include "platform/db/Database.h"
#include "platform/system/Clock.h"
#include "shell/cli/LinhaComando.h"
#include "shell/config/ConfigFile.h"
#include "shell/config/Connection.h"

#include <QDir>
#include <QTextStream>

namespace tarvelune {

namespace {

// A scheduled backup waits an hour at most for a locked database.
constexpr int kEsperaMaximaComandoS = 3600;

// Each command's own option is followed by --config, which both commands share.
QList<OpcaoComando> opcoesDe(const QString& opcao, const QString& descricao, const QString& nomeValor)
{
    return {{opcao, descricao, nomeValor},
            {QStringLiteral("config"), QStringLiteral("Arquivo de configurações a usar em vez de Zelvarin.ocx."),
             QStringLiteral("arquivo")}};
}

// The configuration of the command (--config, else the usual file), which
// must name the embedded database. 0 when read; else the exit code.
int lerConfiguracaoDoComando(const ComandoLido& lido, ConfigValues& config)
{
    QTextStream erro(stderr);
    // A --config value replaces configFilePath(); an unreadable file gives exit 1.
    const QString arquivo =
        lido.tem(QStringLiteral("config")) ? lido.valor(QStringLiteral("config")) : configFilePath();
    if (readConfigFile(arquivo, config) != ConfigReadResult::Read) {
        erro << "Não foi possível ler a configuração " << QDir::toNativeSeparators(arquivo) << ".\n";
        return 1;
    }
    // Only the Sqlite dialect has a file to copy. Any other dialect is refused with exit 1 before
    // any file is touched.
    if (dialectFromName(config.tipoAcesso) != Dialect::Sqlite) {
        erro << "A base de dados desta configuração fica num servidor: faça o backup pelo servidor (pg_dump).\n";
        return 1;
    }
    return 0;
}

} // namespace

bool pedeBackup(const QStringList& arguments)
{
    return temOpcao(arguments, QStringLiteral("backup"));
}

bool pedeRestaurar(const QStringList& arguments)
{
    return temOpcao(arguments, QStringLiteral("restaurar"));
}

int executarBackup(const QStringList& arguments)
{
    QList<OpcaoComando> opcoes =
        opcoesDe(QStringLiteral("backup"), QStringLiteral("Pasta onde gravar a cópia."), QStringLiteral("pasta"));
    // The default in the help text is admin::kEsperaBackupMs in whole seconds, since the division
    // is integer.
    opcoes.append({QStringLiteral("espera"),
                   QStringLiteral("Quanto esperar, em segundos, enquanto outro programa bloqueia a base de dados "
                                  "(padrão: %1).")
                       .arg(admin::kEsperaBackupMs / 1000),
                   QStringLiteral("segundos")});
    return executarComando(
        arguments, QStringLiteral("Faz o backup da base de dados na pasta indicada."), opcoes,
        [](const ComandoLido& lido) {
            QTextStream saida(stdout);
            QTextStream erro(stderr);
            int esperaMs = admin::kEsperaBackupMs;
            if (lido.tem(QStringLiteral("espera"))) {
                bool numero = false;
                // "90" gives 90000 ms. "abc", "-1" or "3601" give exit 2 before the configuration
                // is read.
                const int segundos = lido.valor(QStringLiteral("espera")).trimmed().toInt(&numero);
                if (!numero || segundos < 0 || segundos > kEsperaMaximaComandoS) {
                    erro << "O valor de --espera deve ser um número de segundos de 0 a " << kEsperaMaximaComandoS
                         << ".\nUse --help para ver as opções.\n";
                    return 2;
                }
                esperaMs = segundos * 1000;
            }
            ConfigValues config;
            if (const int saida = lerConfiguracaoDoComando(lido, config))
                return saida;
            const QString base = connectionParameters(config).sqliteFile;
            // An interrupted restore of this database is taken up before the copy. Its report,
            // when not empty, is printed before the outcome.
            if (const QString retomada = admin::retomarRestauracaoInterrompida(base); !retomada.isEmpty())
                saida << retomada << "\n";
            QString destino;
            // The copy goes to the --backup folder, stamped with clock().now(), and may wait
            // esperaMs for a lock. The path of the copy comes back through destino.
            const Resultado r = admin::copiarArquivoBase(base, lido.valor(QStringLiteral("backup")), clock().now(),
                                                         &destino, esperaMs);
            // The failure's own message goes to standard error, with exit 1.
            if (!r.ok()) {
                erro << "Backup não efetuado: " << r.mensagem << "\n";
                return 1;
            }
            saida << "Backup efetuado com sucesso: " << QDir::toNativeSeparators(destino) << "\n";
            return 0;
        });
}

int executarRestaurar(const QStringList& arguments)
{
    return executarComando(
        arguments, QStringLiteral("Restaura uma cópia de backup no lugar da base de dados."),
        opcoesDe(QStringLiteral("restaurar"), QStringLiteral("Cópia de backup a restaurar."), QStringLiteral("arquivo")),
        [](const ComandoLido& lido) {
            // Unlike backup, the restore takes no --espera, so the configuration is the first
            // thing checked.
            ConfigValues config;
            if (const int saida = lerConfiguracaoDoComando(lido, config))
                return saida;
            QTextStream saida(stdout);
            QTextStream erro(stderr);
            const QString base = connectionParameters(config).sqliteFile;
            if (const QString retomada = admin::retomarRestauracaoInterrompida(base); !retomada.isEmpty())
                saida << retomada << "\n";
            // The program's version is passed so that restaurarBase can check the copy's schema
            // version against it.
            const Resultado r = admin::restaurarBase(lido.valor(QStringLiteral("restaurar")), base,
                                                     Session::versaoPrograma, clock().now());
            if (!r.ok()) {
                erro << "Restauração não efetuada: " << r.mensagem << "\n";
                return 1;
            }
            saida << "Restauração efetuada: " << QDir::toNativeSeparators(base);
            // On success a non-empty mensagem is where the replaced database was kept; it is
            // printed in parentheses.
            if (!r.mensagem.isEmpty())
                saida << " (a base anterior foi guardada em " << QDir::toNativeSeparators(r.mensagem) << ")";
            saida << "\n";
            return 0;
        });
}

} // namespace tarvelune
