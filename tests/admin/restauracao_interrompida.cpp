// Runs a restore and stops the process with SIGKILL at the moment named on
// the command line, as a power cut or kill -9 would stop it there.
// Usage: restauracao_interrompida COPY DATABASE STEP
//   STEP: preparada | guardada | no-lugar
#include "admin/backup/Restauracao.h"

#include <QCoreApplication>
#include <QDateTime>

#include <csignal>
#include <cstdio>

using namespace tarvelune::admin;

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList argumentos = QCoreApplication::arguments();
    if (argumentos.size() != 4)
        return 2;
    const QString etapa = argumentos.at(3);
    const EtapaRestauracao parada = etapa == u"preparada" ? EtapaRestauracao::CopiaPreparada
        : etapa == u"guardada"                            ? EtapaRestauracao::AnteriorGuardada
                                                          : EtapaRestauracao::CopiaNoLugar;
    const tarvelune::Resultado r = restaurarBase(
        argumentos.at(1), argumentos.at(2), 68, QDateTime::currentDateTime(), [parada](EtapaRestauracao e) {
            if (e == parada)
                std::raise(SIGKILL);
        });
    std::fprintf(stderr, "%s\n", qPrintable(r.mensagem));
    return r.ok() ? 0 : 1;
}
