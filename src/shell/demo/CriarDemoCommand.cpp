/*
 * Parses and runs the command that creates the demo database. pedeCriarDemo only checks which
 * command the arguments ask for, and executarCriarDemo declares the single folder option and
 * passes a callback to executarComando. The callback checks the folder first and exits with 2 if
 * it is unsuitable. It then builds the demo, exiting with 1 on failure, and on success prints the
 * message and the demo logins, exiting with 0.
 */
#include "shell/demo/CriarDemoCommand.h"

#include "shell/demo/DemoDatabase.h"

#include "shell/cli/LinhaComando.h"
#include "shell/config/NewDatabaseSetup.h"

#include <QTextStream>

#include <cstdio>

namespace tarvelune {

namespace {
const char* const kOpcao = "criar-demo";
}

bool pedeCriarDemo(const QStringList& arguments)
{
    return comandoPedido(arguments) == ComandoPrograma::CriarDemo;
}

int executarCriarDemo(const QStringList& arguments)
{
    const QList<OpcaoComando> opcoes{
        {QString::fromLatin1(kOpcao), QStringLiteral("Pasta da base de demonstração."), QStringLiteral("pasta")}};
    return executarComando(arguments, QStringLiteral("Cria a base de dados de demonstração."), opcoes,
                           [](const ComandoLido& lido) {
        // A problem with the folder stops the command before anything is created. Exit code 2
        // keeps a bad folder apart from a failed creation, which gives 1.
        if (const QString problema = problemaPastaNovaBase(lido.valor(QString::fromLatin1(kOpcao)));
            !problema.isEmpty()) {
            QTextStream(stderr) << problema << "\n";
            return 2;
        }
        const NovaBaseResultado resultado = criarBaseDemo(lido.valor(QString::fromLatin1(kOpcao)));
        if (!resultado.ok) {
            QTextStream(stderr) << resultado.mensagem << "\n";
            return 1;
        }
        QTextStream(stdout) << resultado.mensagem << "\n" << textoLoginsDemo();
        return 0;
    });
}

} // namespace tarvelune
