// Creating a new company database on the embedded engine: tables, fixed rows,
// company and administrator. Prints the time of each run; it should stay well
// under a second.
#include "common/security/PasswordHash.h"
#include "platform/db/Database.h"
#include "schema/create/NewDatabase.h"
#include "support/BenchSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

using namespace tarvelune;

namespace {

// One creation into a new file; the time in milliseconds, or -1 on failure.
double createOnce(const QString& folder, int run, const schema::NewCompany& company)
{
    const QString file = QDir(folder).filePath(QStringLiteral("Tarvelune%1.db").arg(run));
    Database database;
    if (!bench::abrirArquivoSqlite(database, file))
        return -1;
    QElapsedTimer timer;
    timer.start();
    const schema::ApplyResult result = schema::createCompanyDatabase(database, company);
    const double elapsed = bench::ms(timer);
    return result ? elapsed : -1;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir folder;
    const int runs = bench::execucoesPedidas(argc, argv, 5);

    schema::NewCompany company{QStringLiteral("Empresa Ltda"), QStringLiteral("admin"), QStringLiteral("x"), {}, {}};
    QElapsedTimer hashTimer;
    hashTimer.start();
    company.senhaHash = hashPassword(QStringLiteral("senha do administrador"));
    out << "password hash (Argon2id, interactive): " << hashTimer.elapsed() << " ms\n";

    QList<double> times;
    for (int run = 0; run < runs; ++run) {
        const double ms = createOnce(folder.path(), run, company);
        if (ms < 0) {
            out << "creation failed\n";
            return 1;
        }
        times.append(ms);
        out << "new database " << run + 1 << ": " << QString::number(ms, 'f', 1) << " ms\n";
    }
    out << "median: " << QString::number(bench::mediana(times), 'f', 1) << " ms\n";
    return 0;
}
