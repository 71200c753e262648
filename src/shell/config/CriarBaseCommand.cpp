/*
 * Implements the --criar-base command. It declares the command's options and hands them to
 * executarComando. The callback picks a server configuration or a folder and checks the folder and
 * the password file before anything is prompted. It then fills a schema::NewCompany from the
 * options or standard input and calls criarBaseServidor or criarBaseArquivo. lerSenhaDoArquivo
 * returns a reason text, empty on success, and gives the password through its out parameter. Exit
 * codes are 0 on success, 1 when the configuration cannot be read or creation fails, and 2 when
 * the folder or password file is refused.
 */
#include "shell/config/CriarBaseCommand.h"

#include "shell/cli/LeituraEntrada.h"
#include "shell/cli/LinhaComando.h"
#include "shell/config/ConfigFile.h"
#include "platform/system/PrivateFiles.h"
#include "shell/config/NewDatabaseSetup.h"

#include <QFile>
#include <QTextStream>


namespace tarvelune {

namespace {

// Serves both as the option's name and as the key its folder value is read back under.
const char* const kOpcao = "criar-base";

// A password file is a line: anything longer is not one.
constexpr qint64 kTamanhoMaximoSenha = 4096;

// The first line of the password file, without its line end; empty `motivo`
// when read. Only a regular file is read, and only its first few KB: a
// device (/dev/zero) or a pipe would never end or never answer.
QString lerSenhaDoArquivo(const QString& caminho, QString& senha)
{
    const QString nome = QStringLiteral("O arquivo de senha ") + caminho;
    switch (pathKind(caminho)) {
    case PathKind::Missing:
        return nome + QStringLiteral(" não existe.");
    case PathKind::Folder:
        return nome + QStringLiteral(" é uma pasta.");
    case PathKind::Other:
        return nome + QStringLiteral(" não é um arquivo comum.");
    case PathKind::RegularFile:
        break;
    }
    QFile file(caminho);
    if (!file.open(QIODevice::ReadOnly))
        return nome + QStringLiteral(" não pode ser lido: não há permissão de leitura.");
    // Reads one byte past the limit so an overlong line can be told apart. A 4096-byte line
    // without a newline reads back 4096 bytes and is accepted. A 5000-byte one reads back 4097,
    // finds no newline, and is refused.
    QByteArray linha = file.read(kTamanhoMaximoSenha + 1);
    const qsizetype fim = linha.indexOf('\n');
    if (fim < 0 && linha.size() > kTamanhoMaximoSenha)
        return nome + QStringLiteral(" não tem uma senha na primeira linha (a linha passa de %1 bytes).")
                          .arg(kTamanhoMaximoSenha);
    // A newline within the bytes read ends the password there, even when more lines follow.
    if (fim >= 0)
        linha.truncate(fim);
    // Every trailing carriage return is dropped, so a file saved with CRLF line ends gives the
    // same password as one with LF.
    while (linha.endsWith('\r'))
        linha.chop(1);
    // An empty first line yields an empty password; it is not refused here.
    senha = QString::fromUtf8(linha);
    return {};
}

} // namespace

bool pedeCriarBase(const QStringList& arguments)
{
    return comandoPedido(arguments) == ComandoPrograma::CriarBase;
}

int executarCriarBase(const QStringList& arguments)
{
    // Each entry is the option's name, its help text and the placeholder shown for its value.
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
        // A configuration that cannot be read ends the command with 1 before anything else is
        // checked.
        if (lido.tem(QStringLiteral("config"))) {
            if (readConfigFile(lido.valor(QStringLiteral("config")), servidor) != ConfigReadResult::Read) {
                erro << "Não foi possível ler a configuração " << lido.valor(QStringLiteral("config")) << ".\n";
                return 1;
            }
        }
        // A --config whose TIPO_ACESSO reads as SQLite does not count as a server, so the folder
        // path is taken and the read values go unused.
        const bool noServidor =
            lido.tem(QStringLiteral("config")) && dialectFromName(servidor.tipoAcesso) != Dialect::Sqlite;
        // What the line names is checked before anything is asked or made.
        if (!noServidor) {
            // The folder is checked before the prompts, so a bad folder fails without asking for
            // the company, login or password.
            if (const QString problema = problemaPastaNovaBase(lido.valor(QString::fromLatin1(kOpcao)));
                !problema.isEmpty()) {
                erro << problema << "\n";
                return 2;
            }
        }
        schema::NewCompany nova;
        // The password file is likewise read before any prompt, and a refused file exits with 2.
        if (lido.tem(QStringLiteral("senha-arquivo"))) {
            if (const QString problema = lerSenhaDoArquivo(lido.valor(QStringLiteral("senha-arquivo")), nova.senha);
                !problema.isEmpty()) {
                erro << problema << "\n";
                return 2;
            }
        }

        // Values missing from the command line are read in the order company, login, password.
        // Only the password prompt passes true, the one the header says is never echoed.
        nova.nomeEmpresa = lido.tem(QStringLiteral("empresa")) ? lido.valor(QStringLiteral("empresa"))
                                                                : lerLinhaDaEntrada(QStringLiteral("Nome da empresa"), false);
        nova.usuario = lido.tem(QStringLiteral("usuario")) ? lido.valor(QStringLiteral("usuario"))
                                                            : lerLinhaDaEntrada(QStringLiteral("Login do administrador"), false);
        if (!lido.tem(QStringLiteral("senha-arquivo")))
            nova.senha = lerLinhaDaEntrada(QStringLiteral("Senha do administrador"), true);

        // The chosen creation reports its own message. It goes to standard output on success and
        // to standard error otherwise.
        const NovaBaseResultado resultado = noServidor
            ? criarBaseServidor(servidor, nova)
            : criarBaseArquivo(lido.valor(QString::fromLatin1(kOpcao)), nova);
        (resultado.ok ? saida : erro) << resultado.mensagem << "\n";
        return resultado.ok ? 0 : 1;
    });
}

} // namespace tarvelune
