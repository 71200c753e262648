// How long the login takes to refuse an unknown name and a wrong password.
// The two should take the same time (a dummy hash is checked for an unknown
// name), so that the answer's time does not tell which names exist.
#include "platform/db/Database.h"
#include "schema/create/NewDatabase.h"
#include "shell/login/LoginRule.h"
#include "support/BenchSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

using namespace tarvelune;

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    const int runs = bench::execucoesPedidas(argc, argv, 9);
    QTemporaryDir folder;
    const QString file = QDir(folder.path()).filePath(QStringLiteral("Tarvelune.db"));
    Database database;
    schema::NewCompany company{QStringLiteral("Empresa Ltda"), QStringLiteral("admin"), QStringLiteral("senha-certa"),
                               {}, {}};
    if (!bench::abrirArquivoSqlite(database, file) || !schema::createCompanyDatabase(database, company)) {
        out << "the database could not be made\n";
        return 1;
    }

    QList<double> unknown;
    QList<double> wrong;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        verificarLogin(database, QStringLiteral("ninguem"), QStringLiteral("qualquer"));
        unknown.append(bench::ms(timer));
        timer.restart();
        verificarLogin(database, QStringLiteral("admin"), QStringLiteral("errada"));
        wrong.append(bench::ms(timer));
    }
    const double a = bench::mediana(unknown);
    const double b = bench::mediana(wrong);
    out << "unknown name: " << a << " ms (median of " << runs << ")\n";
    out << "wrong password: " << b << " ms (median of " << runs << ")\n";
    out << "difference: " << qAbs(a - b) / qMax(a, b) * 100 << " %\n";
    return 0;
}
