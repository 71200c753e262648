#include "shell/backup/BackupCommands.h"
#include "shell/config/ConfigFile.h"
#include "shell/config/CriarBaseCommand.h"
#include "shell/demo/CriarDemoCommand.h"
#include "shell/startup/ProgramStart.h"

#include <QApplication>
#include <QCommandLineParser>

int main(int argc, char* argv[])
{
    // Creating a new database (or the demo one), a backup and a restore need no screen.
    {
        QStringList arguments;
        for (int i = 0; i < argc; ++i)
            arguments.append(QString::fromLocal8Bit(argv[i]));
        if (tarvelune::pedeCriarBase(arguments)) {
            QCoreApplication application(argc, argv);
            QCoreApplication::setApplicationName(QStringLiteral("Tarvelune"));
            return tarvelune::executarCriarBase(QCoreApplication::arguments());
        }
        if (tarvelune::pedeBackup(arguments)) {
            QCoreApplication application(argc, argv);
            QCoreApplication::setApplicationName(QStringLiteral("Tarvelune"));
            return tarvelune::executarBackup(QCoreApplication::arguments());
        }
        if (tarvelune::pedeRestaurar(arguments)) {
            QCoreApplication application(argc, argv);
            QCoreApplication::setApplicationName(QStringLiteral("Tarvelune"));
            return tarvelune::executarRestaurar(QCoreApplication::arguments());
        }
        if (tarvelune::pedeCriarDemo(arguments)) {
            QCoreApplication application(argc, argv);
            QCoreApplication::setApplicationName(QStringLiteral("Tarvelune"));
            return tarvelune::executarCriarDemo(QCoreApplication::arguments());
        }
    }

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarvelune"));

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption configOption(QStringList{QStringLiteral("config")},
                                          QStringLiteral("Configuration file to use instead of Zelvarin.ocx."),
                                          QStringLiteral("file"));
    parser.addOption(configOption);
    parser.process(application);
    if (parser.isSet(configOption))
        tarvelune::setConfigFilePath(parser.value(configOption));

    return tarvelune::runProgram(application);
}
