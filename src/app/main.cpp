#include "shell/cli/LinhaComando.h"
#include "shell/config/ConfigFile.h"
#include "shell/config/CriarBaseCommand.h"
#include "shell/demo/CriarDemoCommand.h"
#include "shell/startup/ProgramStart.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTextStream>
#include <QTranslator>

#include <cstdio>

int main(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));

    // The commands need no screen.
    switch (tarvelune::comandoPedido(arguments)) {
    case tarvelune::ComandoPrograma::Versao:
        QTextStream(stdout) << tarvelune::textoVersaoPrograma() << "\n";
        return 0;
    case tarvelune::ComandoPrograma::CriarBase: {
        QCoreApplication application(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("Tarvelune"));
        return tarvelune::executarCriarBase(QCoreApplication::arguments());
    }
    case tarvelune::ComandoPrograma::CriarDemo: {
        QCoreApplication application(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("Tarvelune"));
        return tarvelune::executarCriarDemo(QCoreApplication::arguments());
    }
    case tarvelune::ComandoPrograma::Janelas:
        break;
    }

    // The line is checked before any window opens.
    const QList<tarvelune::OpcaoComando> opcoes{
        {QStringLiteral("config"), QStringLiteral("Arquivo de configurações a usar em vez de Zelvarin.ocx."),
         QStringLiteral("arquivo")},
        {QStringLiteral("version"), QStringLiteral("Mostra a versão do programa e a do esquema que ele grava."), {}},
        {QStringLiteral("criar-base"), QStringLiteral("Cria uma nova base de dados (veja --criar-base --help)."),
         QStringLiteral("pasta")},
        {QStringLiteral("criar-demo"), QStringLiteral("Cria a base de demonstração na pasta."), QStringLiteral("pasta")},
    };
    const tarvelune::ComandoLido lido =
        tarvelune::lerComando(arguments, QStringLiteral("Tarvelune: gestão comercial."), opcoes);
    if (lido.situacao == tarvelune::ComandoLido::Situacao::Ajuda) {
        QTextStream(stdout) << lido.texto;
        return 0;
    }
    if (!lido.ok()) {
        QTextStream(stderr) << lido.texto << "\n";
        return 2;
    }

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarvelune"));
    // Qt's own words (the buttons of its boxes and file choosers) in Portuguese.
    QTranslator traducaoQt;
    if (traducaoQt.load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&traducaoQt);
    if (lido.tem(QStringLiteral("config")))
        tarvelune::setConfigFilePath(lido.valor(QStringLiteral("config")));
    return tarvelune::runProgram(application);
}
