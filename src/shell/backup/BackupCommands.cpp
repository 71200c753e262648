#include "shell/backup/BackupCommands.h"

#include "admin/backup/CopiaBase.h"
#include "admin/backup/Restauracao.h"
#include "common/session/Session.h"
#include "common/sql/NullValues.h"
#include "platform/db/Database.h"
#include "platform/system/Clock.h"
#include "shell/config/ConfigFile.h"
#include "shell/config/Connection.h"

#include <QCommandLineParser>
#include <QDir>
#include <QTextStream>

namespace tarvelune {

namespace {

bool temOpcao(const QStringList& arguments, const QString& nome)
{
    const QString longa = QStringLiteral("--") + nome;
    for (const QString& argument : arguments)
        if (argument == longa || argument.startsWith(longa + u'='))
            return true;
    return false;
}

struct Comando {
    QString valor;        // the option's value
    ConfigValues config;
    int saida = -1;       // set when the command ends before its work
};

// Reads the option and the configuration (--config, else the usual file).
Comando prepararComando(const QStringList& arguments, const QString& opcao, const QString& descricao,
                        const QString& nomeValor)
{
    Comando comando;
    QTextStream saida(stdout);
    QTextStream erro(stderr);
    QCommandLineParser parser;
    parser.setApplicationDescription(descricao);
    parser.addHelpOption();
    const QCommandLineOption principal(opcao, descricao, nomeValor);
    const QCommandLineOption configuracao(QStringLiteral("config"),
                                          QStringLiteral("Arquivo de configuração a usar em vez de Zelvarin.ocx."),
                                          QStringLiteral("arquivo"));
    parser.addOptions({principal, configuracao});
    if (!parser.parse(arguments)) {
        erro << parser.errorText() << "\n";
        comando.saida = 2;
        return comando;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        saida << parser.helpText();
        comando.saida = 0;
        return comando;
    }
    comando.valor = parser.value(principal);
    const QString arquivo = parser.isSet(configuracao) ? parser.value(configuracao) : configFilePath();
    if (readConfigFile(arquivo, comando.config) != ConfigReadResult::Read) {
        erro << "Não foi possível ler a configuração " << QDir::toNativeSeparators(arquivo) << ".\n";
        comando.saida = 1;
        return comando;
    }
    if (dialectFromName(comando.config.tipoAcesso) != Dialect::Sqlite) {
        erro << "A base de dados desta configuração fica num servidor: faça o backup pelo servidor (pg_dump).\n";
        comando.saida = 1;
    }
    return comando;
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
    Comando comando = prepararComando(arguments, QStringLiteral("backup"),
                                      QStringLiteral("Faz o backup da base de dados na pasta indicada."),
                                      QStringLiteral("pasta"));
    if (comando.saida >= 0)
        return comando.saida;
    QTextStream saida(stdout);
    QTextStream erro(stderr);

    Database origem;
    if (!origem.open(connectionParameters(comando.config))) {
        erro << "Backup não efetuado: a base de dados não pode ser aberta (" << origem.openError() << ").\n";
        return 1;
    }
    // The name carries the working date, as the backup window writes it.
    QDate jornada = gfNuloData(origem.scalar(QStringLiteral("SELECT DataJornada FROM Configuracao")));
    const QDateTime agora = clock().now();
    if (!jornada.isValid())
        jornada = agora.date();
    const QString destino = admin::nomeArquivoBackup(comando.valor, jornada, agora.time());
    const Resultado r = admin::copiarBase(origem, destino);
    origem.close();
    if (!r.ok()) {
        erro << "Backup não efetuado: " << r.mensagem << "\n";
        return 1;
    }
    saida << "Backup efetuado com sucesso: " << QDir::toNativeSeparators(destino) << "\n";
    return 0;
}

int executarRestaurar(const QStringList& arguments)
{
    Comando comando = prepararComando(arguments, QStringLiteral("restaurar"),
                                      QStringLiteral("Restaura uma cópia de backup no lugar da base de dados."),
                                      QStringLiteral("arquivo"));
    if (comando.saida >= 0)
        return comando.saida;
    QTextStream saida(stdout);
    QTextStream erro(stderr);
    const QString base = connectionParameters(comando.config).sqliteFile;
    const Resultado r = admin::restaurarBase(comando.valor, base, Session::versaoPrograma, clock().now());
    if (!r.ok()) {
        erro << "Restauração não efetuada: " << r.mensagem << "\n";
        return 1;
    }
    saida << "Restauração efetuada: " << QDir::toNativeSeparators(base);
    if (!r.mensagem.isEmpty())
        saida << " (a base anterior foi guardada em " << QDir::toNativeSeparators(r.mensagem) << ")";
    saida << "\n";
    return 0;
}

} // namespace tarvelune
