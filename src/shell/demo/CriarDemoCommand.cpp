#include "shell/demo/CriarDemoCommand.h"

#include "shell/demo/DemoDatabase.h"

#include <QCommandLineParser>
#include <QTextStream>

#include <cstdio>

namespace tarvelune {

namespace {
const char* const kOpcao = "criar-demo";
}

bool pedeCriarDemo(const QStringList& arguments)
{
    const QString opcao = QLatin1String("--") + QLatin1String(kOpcao);
    for (const QString& argument : arguments)
        if (argument == opcao || argument.startsWith(opcao + QLatin1Char('=')))
            return true;
    return false;
}

int executarCriarDemo(const QStringList& arguments)
{
    QTextStream saida(stdout);
    QTextStream erro(stderr);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Cria a base de dados de demonstração."));
    parser.addHelpOption();
    const QCommandLineOption criar(QString::fromLatin1(kOpcao), QStringLiteral("Pasta da base de demonstração."),
                                   QStringLiteral("pasta"));
    parser.addOption(criar);
    if (!parser.parse(arguments)) {
        erro << parser.errorText() << "\n";
        return 2;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        saida << parser.helpText();
        return 0;
    }
    if (parser.value(criar).trimmed().isEmpty()) {
        erro << "Informe a pasta da base de demonstração.\n";
        return 2;
    }

    const NovaBaseResultado resultado = criarBaseDemo(parser.value(criar));
    if (!resultado.ok) {
        erro << resultado.mensagem << "\n";
        return 1;
    }
    saida << resultado.mensagem << "\n" << textoLoginsDemo();
    return 0;
}

} // namespace tarvelune
