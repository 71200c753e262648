#include "shell/config/CriarBaseCommand.h"

#include "shell/cli/LinhaComando.h"
#include "shell/config/ConfigFile.h"
#include "shell/config/NewDatabaseSetup.h"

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
    return comandoPedido(arguments) == ComandoPrograma::CriarBase;
}

int executarCriarBase(const QStringList& arguments)
{
    const QList<OpcaoComando> opcoes{
        {QString::fromLatin1(kOpcao), QStringLiteral("Pasta da nova base de dados (não usada com uma configuração de servidor)."),
         QStringLiteral("pasta")},
        {QStringLiteral("config"), QStringLiteral("Configuração de servidor (POSTGRESQL, ODBC) onde criar as tabelas."),
         QStringLiteral("arquivo")},
        {QStringLiteral("empresa"), QStringLiteral("Nome da empresa."), QStringLiteral("nome")},
        {QStringLiteral("usuario"), QStringLiteral("Login do administrador."), QStringLiteral("login")},
        {QStringLiteral("senha-arquivo"), QStringLiteral("Arquivo cuja primeira linha é a senha do administrador."),
         QStringLiteral("arquivo")},
    };
    return executarComando(arguments, QStringLiteral("Cria uma nova base de dados da empresa."), opcoes,
                           [](const ComandoLido& lido) {
        QTextStream saida(stdout);
        QTextStream erro(stderr);
        ConfigValues servidor;
        if (lido.tem(QStringLiteral("config"))) {
            if (readConfigFile(lido.valor(QStringLiteral("config")), servidor) != ConfigReadResult::Read) {
                erro << "Não foi possível ler a configuração " << lido.valor(QStringLiteral("config")) << ".\n";
                return 1;
            }
        }
        const bool noServidor =
            lido.tem(QStringLiteral("config")) && dialectFromName(servidor.tipoAcesso) != Dialect::Sqlite;

        schema::NewCompany nova;
        nova.nomeEmpresa = lido.tem(QStringLiteral("empresa")) ? lido.valor(QStringLiteral("empresa"))
                                                                : lerLinha(QStringLiteral("Nome da empresa"), false);
        nova.usuario = lido.tem(QStringLiteral("usuario")) ? lido.valor(QStringLiteral("usuario"))
                                                            : lerLinha(QStringLiteral("Login do administrador"), false);
        if (lido.tem(QStringLiteral("senha-arquivo"))) {
            if (!lerSenhaDoArquivo(lido.valor(QStringLiteral("senha-arquivo")), nova.senha)) {
                erro << "Não foi possível ler o arquivo de senha " << lido.valor(QStringLiteral("senha-arquivo"))
                     << ".\n";
                return 1;
            }
        } else {
            nova.senha = lerLinha(QStringLiteral("Senha do administrador"), true);
        }

        const NovaBaseResultado resultado = noServidor
            ? criarBaseServidor(servidor, nova)
            : criarBaseArquivo(lido.valor(QString::fromLatin1(kOpcao)), nova);
        (resultado.ok ? saida : erro) << resultado.mensagem << "\n";
        return resultado.ok ? 0 : 1;
    });
}

} // namespace tarvelune
