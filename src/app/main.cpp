#include "shell/config/ConfigFile.h"
#include "shell/startup/ProgramStart.h"

#include <QApplication>
#include <QCommandLineParser>

int main(int argc, char* argv[])
{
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
