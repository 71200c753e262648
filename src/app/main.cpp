/*
 * Starts the program in one of two modes: a command run without a screen, or the windowed
 * application. The arguments are first checked for UTF-8 and copied into a QStringList, which the
 * command predicates test in turn. Each command that is found runs inside its own QCoreApplication
 * and returns its exit code directly. Only when no command matches is the full option table
 * checked. After that the QApplication is built, and the early load, the splash, the Qt
 * translations and the icon are set up, in that order, before runProgram takes over.
 */
#include "platform/ui/QtTranslations.h"
#include "shell/cli/LinhaComando.h"
#include "shell/backup/BackupCommands.h"
#include "shell/config/ConfigFile.h"
#include "shell/config/CriarBaseCommand.h"
#include "shell/demo/CriarDemoCommand.h"
#include "shell/loja/ComandosLoja.h"
#include "shell/mainwindow/ProgramIcon.h"
#include "shell/nfe/ComandoNFe.h"
#include "shell/startup/CargaAntecipada.h"
#include "shell/startup/ProgramStart.h"
#include "shell/startup/frmSplash.h"

#include <QApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char* argv[])
{
    // A nonzero result is passed to the message as the position of the offending argument, and
    // zero lets start-up continue. Exit code 2 is the same one given to a rejected command line
    // further down.
    if (const int posicao = tarvelune::argumentoForaDeUtf8(argc, argv)) {
        QTextStream(stderr) << tarvelune::mensagemArgumentoForaDeUtf8(posicao) << "\n";
        return 2;
    }
    // The local 8-bit conversion is enough for the predicates, because every argument has already
    // been confirmed as UTF-8.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));

    // The commands need no screen.
    if (tarvelune::pedeBackup(arguments)) {
        // Each branch builds a QCoreApplication that lives only inside the branch, so no GUI is
        // created. The command reads QCoreApplication::arguments() rather than the local list.
        QCoreApplication application(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("Tarvelune"));
        return tarvelune::executarBackup(QCoreApplication::arguments());
    }
    if (tarvelune::pedeRestaurar(arguments)) {
        QCoreApplication application(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("Tarvelune"));
        return tarvelune::executarRestaurar(QCoreApplication::arguments());
    }
    if (tarvelune::pedeExportarLoja(arguments)) {
        QCoreApplication application(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("Tarvelune"));
        return tarvelune::executarExportarLoja(QCoreApplication::arguments());
    }
    if (tarvelune::pedeImportarPedido(arguments)) {
        QCoreApplication application(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("Tarvelune"));
        return tarvelune::executarImportarPedido(QCoreApplication::arguments());
    }
    if (tarvelune::pedeEmitirNFe(arguments)) {
        QCoreApplication application(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("Tarvelune"));
        return tarvelune::executarEmitirNFe(QCoreApplication::arguments());
    }
    if (tarvelune::pedeExportarNFe(arguments)) {
        QCoreApplication application(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("Tarvelune"));
        return tarvelune::executarExportarNFe(QCoreApplication::arguments());
    }
    // The version is printed without creating any application object. Janelas leaves the switch
    // and goes on to the windowed start.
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
        {QStringLiteral("backup"), QStringLiteral("Faz a cópia de segurança da base de dados na pasta."),
         QStringLiteral("pasta")},
        {QStringLiteral("restaurar"), QStringLiteral("Põe uma cópia de segurança no lugar da base de dados."),
         QStringLiteral("arquivo")},
        {QStringLiteral("exportar-loja"),
         QStringLiteral("Grava os arquivos de itens e de estoque da loja virtual na pasta (veja --exportar-loja --help)."),
         QStringLiteral("pasta")},
        {QStringLiteral("importar-pedido"),
         QStringLiteral("Importa um pedido da loja virtual como venda (veja --importar-pedido --help)."),
         QStringLiteral("arquivo")},
        {QStringLiteral("emitir-nfe"),
         QStringLiteral("Emite a NF-e de uma venda gravada (veja --emitir-nfe --help)."), QStringLiteral("transacao")},
        {QStringLiteral("exportar-nfe"),
         QStringLiteral("Grava na pasta os XML das NF-e de um período (veja --exportar-nfe --help)."),
         QStringLiteral("pasta")},
    };
    // The whole line is checked against the option table. A help request prints its text to stdout
    // and exits 0. Any other failure prints its text to stderr and exits 2, so no window ever
    // opens for a bad line.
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

    // The QApplication is created only after the line has been accepted.
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarvelune"));
    // The config path is set before CargaAntecipada is constructed below, so that object is
    // created with the path from the line already in place.
    if (lido.tem(QStringLiteral("config")))
        tarvelune::setConfigFilePath(lido.valor(QStringLiteral("config")));
    // The database is read on a thread of its own while the splash is drawn;
    // Qt's translations and the icons are loaded under the splash.
    auto carga = std::make_unique<tarvelune::CargaAntecipada>();
    std::unique_ptr<tarvelune::frmSplash> splash = tarvelune::mostrarAbertura();
    tarvelune::instalarTraducoesQt(application);
    QApplication::setWindowIcon(tarvelune::iconePrograma());
    // runProgram takes ownership of both the splash and the early load, and its result becomes the
    // process exit code.
    return tarvelune::runProgram(application, std::move(splash), std::move(carga));
}
