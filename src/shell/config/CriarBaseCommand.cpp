#include "shell/config/CriarBaseCommand.h"

#include "shell/config/ConfigFile.h"
#include "shell/config/NewDatabaseSetup.h"

#include <QCommandLineParser>
#include <QFile>
#include <QTextStream>

#include <cstdio>

#include <termios.h>
#include <unistd.h>

namespace tarvelune {

namespace {

const char* const kOpcao = "criar-base";

bool terminal() { return isatty(STDIN_FILENO) == 1; }

// One line of standard input, with a prompt on a terminal.
QString lerLinha(const QString& pergunta, bool oculta)
{
    QTextStream erro(stderr);
    termios antes{};
    const bool esconder = oculta && terminal() && tcgetattr(STDIN_FILENO, &antes) == 0;
    if (terminal()) {
        erro << pergunta << ": ";
        erro.flush();
    }
    if (esconder) {
        termios semEco = antes;
        semEco.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &semEco);
    }
    static QTextStream entrada(stdin);
    const QString linha = entrada.readLine();
    if (esconder) {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &antes);
        erro << "\n";
    }
    return linha;
}

// The first line of the file, without its line end.
bool lerSenhaDoArquivo(const QString& caminho, QString& senha)
{
    QFile file(caminho);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray linha = file.readLine();
    while (linha.endsWith('\n') || linha.endsWith('\r'))
        linha.chop(1);
    senha = QString::fromUtf8(linha);
    return true;
}

} // namespace

bool pedeCriarBase(const QStringList& arguments)
{
    for (const QString& argument : arguments)
        if (argument == QLatin1String("--") + QLatin1String(kOpcao)
            || argument.startsWith(QLatin1String("--") + QLatin1String(kOpcao) + QLatin1Char('=')))
            return true;
    return false;
}

int executarCriarBase(const QStringList& arguments)
{
    QTextStream saida(stdout);
    QTextStream erro(stderr);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Cria uma nova base de dados da empresa."));
    parser.addHelpOption();
    const QCommandLineOption criar(QStringLiteral("criar-base"),
                                   QStringLiteral("Pasta da nova base de dados (não usada com uma configuração de servidor)."),
                                   QStringLiteral("pasta"));
    const QCommandLineOption configuracao(QStringLiteral("config"),
                                          QStringLiteral("Configuração de servidor (POSTGRESQL, ODBC) onde criar as tabelas."),
                                          QStringLiteral("arquivo"));
    const QCommandLineOption empresa(QStringLiteral("empresa"), QStringLiteral("Nome da empresa."), QStringLiteral("nome"));
    const QCommandLineOption usuario(QStringLiteral("usuario"), QStringLiteral("Login do administrador."),
                                     QStringLiteral("login"));
    const QCommandLineOption senhaArquivo(QStringLiteral("senha-arquivo"),
                                          QStringLiteral("Arquivo cuja primeira linha é a senha do administrador."),
                                          QStringLiteral("arquivo"));
    parser.addOptions({criar, configuracao, empresa, usuario, senhaArquivo});
    if (!parser.parse(arguments)) {
        erro << parser.errorText() << "\n";
        return 2;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        saida << parser.helpText();
        return 0;
    }

    ConfigValues servidor;
    if (parser.isSet(configuracao)) {
        if (readConfigFile(parser.value(configuracao), servidor) != ConfigReadResult::Read) {
            erro << "Não foi possível ler a configuração " << parser.value(configuracao) << ".\n";
            return 1;
        }
    }
    const bool noServidor = parser.isSet(configuracao) && dialectFromName(servidor.tipoAcesso) != Dialect::Sqlite;

    schema::NewCompany nova;
    nova.nomeEmpresa = parser.isSet(empresa) ? parser.value(empresa) : lerLinha(QStringLiteral("Nome da empresa"), false);
    nova.usuario = parser.isSet(usuario) ? parser.value(usuario) : lerLinha(QStringLiteral("Login do administrador"), false);
    if (parser.isSet(senhaArquivo)) {
        if (!lerSenhaDoArquivo(parser.value(senhaArquivo), nova.senha)) {
            erro << "Não foi possível ler o arquivo de senha " << parser.value(senhaArquivo) << ".\n";
            return 1;
        }
    } else {
        nova.senha = lerLinha(QStringLiteral("Senha do administrador"), true);
    }

    const NovaBaseResultado resultado =
        noServidor ? criarBaseServidor(servidor, nova) : criarBaseArquivo(parser.value(criar), nova);
    (resultado.ok ? saida : erro) << resultado.mensagem << "\n";
    return resultado.ok ? 0 : 1;
}

} // namespace tarvelune
