// How long the login takes to refuse an unknown name and a wrong password.
// The two should take the same time (a dummy hash is checked for an unknown
// name), so that the answer's time does not tell which names exist.
#include "common/security/PasswordHash.h"
#include "platform/db/Database.h"
#include "schema/create/NewDatabase.h"
#include "shell/login/LoginRule.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

using namespace tarvelune;

namespace {

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    const int runs = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 9;
    QTemporaryDir folder;
    const QString file = QDir(folder.path()).filePath(QStringLiteral("Tarvelune.db"));
    QFile(file).open(QIODevice::WriteOnly);
    Database database;
    ConnectionParameters parameters;
    parameters.dialect = Dialect::Sqlite;
    parameters.sqliteFile = file;
    schema::NewCompany company{QStringLiteral("Empresa Ltda"), QStringLiteral("admin"), QStringLiteral("senha-certa"),
                               {}, {}};
    if (!database.open(parameters) || !schema::createCompanyDatabase(database, company)) {
        out << "the database could not be made\n";
        return 1;
    }

    QList<double> unknown;
    QList<double> wrong;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        verificarLogin(database, QStringLiteral("ninguem"), QStringLiteral("qualquer"));
        unknown.append(double(timer.nsecsElapsed()) / 1e6);
        timer.restart();
        verificarLogin(database, QStringLiteral("admin"), QStringLiteral("errada"));
        wrong.append(double(timer.nsecsElapsed()) / 1e6);
    }
    const double a = median(unknown);
    const double b = median(wrong);
    out << "unknown name: " << a << " ms (median of " << runs << ")\n";
    out << "wrong password: " << b << " ms (median of " << runs << ")\n";
    out << "difference: " << qAbs(a - b) / qMax(a, b) * 100 << " %\n";
    return 0;
}
