#pragma once
// The program run as a command, for the tests of its commands; the test
// target defines TARVELUNE_EXECUTABLE.
#include <QProcess>
#include <QString>
#include <QStringList>

namespace tarvelune::test {

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the program with the arguments, with no screen, and waits for it
// (two minutes at most; a run that did not end has exit code -1).
inline Run runProgram(const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM")); // no screen is needed
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(TARVELUNE_EXECUTABLE), arguments);
    if (!process.waitForStarted() || !process.waitForFinished(120000))
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace tarvelune::test
