// How soon the login window is on screen after the program starts, on the
// demonstration database, beside a bare Qt program (bench_inicio_simples,
// linked to Qt alone) that shows a splash with the same picture and texts
// and then a login window with the same widgets and texts. Each runs in a
// process of its own, one of each in turn (each first in every other run) so
// that both meet the same load, on the same platform (offscreen unless a
// display is named). The splash
// stays on screen a while by design once its load is done (a key skips it);
// that wait is not the start's work: the program is asked to open the login
// as soon as its load is done (TARVELUNE_ESPERA_ABERTURA_MS=0), and a build
// that waits all the same has its wait taken out. Prints the medians of the
// parts, the ratio (goal: 1.3 at most) and the machine's load.
// Usage: bench_inicio [RUNS]
// TARVELUNE_PROGRAMA names another build of the program to measure (the
// package's, for instance: build-release/src/app/tarvelune), or several
// separated by ':', each measured in turn with the bare program in the same
// runs; the demo is made by the first.
#include "support/BenchSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <map>

using namespace tarvelune;

namespace {

QProcessEnvironment ambiente()
{
    QProcessEnvironment env = bench::ambienteAbertura();
    // The splash opens the login as soon as its load is done, as a key
    // would: the five seconds it stays by design are no work of the start,
    // and an idle machine would meet the login colder than the bare
    // program's, which follows its splash at once.
    env.insert(QStringLiteral("TARVELUNE_ESPERA_ABERTURA_MS"), QStringLiteral("0"));
    // Each word with the moment it was said, on the clock this process reads.
    env.insert(QStringLiteral("QT_MESSAGE_PATTERN"), QStringLiteral("%{time boot} %{message}"));
    return env;
}

// When each of the process's words was said, in milliseconds from its start,
// until `ultima` was (empty on failure). The process tells its moments to
// the millisecond (Qt's log clock); the last word is timed here as it
// arrives, to the microsecond, which the ratio of two starts of 20 ms needs.
std::map<QByteArray, double> momentos(const QString& programa, const QStringList& argumentos,
                                      const QList<QByteArray>& palavras, const QByteArray& ultima)
{
    QProcess processo;
    processo.setProcessEnvironment(ambiente());
    processo.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer relogio;
    relogio.start();
    const qint64 inicio = relogio.msecsSinceReference();
    processo.start(programa, argumentos);
    QByteArray saida;
    std::map<QByteArray, double> vistos;
    while (!vistos.count(ultima) && !relogio.hasExpired(30000)) {
        const bool veio = processo.waitForReadyRead(50);
        const double chegada = double(relogio.nsecsElapsed()) / 1e6;
        saida += processo.readAll();
        while (saida.contains('\n')) {
            const qsizetype fim = saida.indexOf('\n');
            const QByteArray linha = saida.left(fim).trimmed();
            saida.remove(0, fim + 1);
            const qsizetype espaco = linha.indexOf(' ');
            bool ok = false;
            const double momento = linha.left(espaco).toDouble(&ok) * 1000.0;
            for (const QByteArray& palavra : palavras)
                if (ok && !vistos.count(palavra) && linha.mid(espaco + 1) == palavra)
                    vistos[palavra] = palavra == ultima ? chegada : momento - double(inicio);
        }
        if (!veio && processo.state() == QProcess::NotRunning)
            break;
    }
    processo.kill();
    processo.waitForFinished();
    if (!vistos.count(ultima)) {
        std::fprintf(stderr, "%s gave no sign of its login: %s\n", qPrintable(programa), saida.constData());
        return {};
    }
    return vistos;
}

QString fig(double valor)
{
    return QString::number(valor, 'f', 1);
}

} // namespace

namespace {

// One program's figures over the runs.
struct Figuras {
    QString executavel;
    QList<double> total, splash, carga, login;
};

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    const int runs = bench::execucoesPedidas(argc, argv, 7);
    QList<Figuras> programas;
    for (const QString& executavel :
         qEnvironmentVariable("TARVELUNE_PROGRAMA").split(QDir::listSeparator(), Qt::SkipEmptyParts))
        programas.append({executavel, {}, {}, {}, {}});
    if (programas.isEmpty())
        programas.append({QStringLiteral(TARVELUNE_EXECUTABLE), {}, {}, {}, {}});
    QTemporaryDir pasta;
    const QString demo = QDir(pasta.path()).filePath(QStringLiteral("demo"));
    QProcess criacao;
    criacao.setProcessEnvironment(ambiente());
    criacao.start(programas.first().executavel, {QStringLiteral("--criar-demo"), demo});
    if (!criacao.waitForFinished(120000) || criacao.exitCode() != 0) {
        out << "the demonstration database could not be made\n";
        return 1;
    }
    const QStringList argumentos{QStringLiteral("--config"), QDir(demo).filePath(QStringLiteral("Zelvarin.ocx"))};
    const QString simples = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("bench_inicio_simples"));

    const QByteArray desenhada("splash drawn"), carregada("splash loaded"), abrindo("login opening"),
        login("login drawn");
    QList<double> doSimples, splashSimples;
    const qsizetype medidos = programas.size() + 1; // the bare program is the last
    for (int run = 0; run < runs; ++run) {
        // Each goes first in turn: the one that follows another meets the
        // end of that process on the machine.
        for (qsizetype vez = 0; vez < medidos; ++vez) {
            const qsizetype qual = (run + vez) % medidos;
            if (qual == programas.size()) {
                const std::map<QByteArray, double> s = momentos(simples, {}, {desenhada, login}, login);
                if (s.empty())
                    return 1;
                doSimples.append(s.at(login));
                splashSimples.append(s.count(desenhada) ? s.at(desenhada) : 0);
                continue;
            }
            Figuras& figuras = programas[qual];
            const std::map<QByteArray, double> p =
                momentos(figuras.executavel, argumentos, {desenhada, carregada, abrindo, login}, login);
            if (p.empty() || !p.count(carregada) || !p.count(abrindo))
                return 1;
            const double aoLogin = p.at(login) - p.at(abrindo);
            const double espera = p.at(abrindo) - p.at(carregada);
            figuras.total.append(p.at(login) - (espera > 1000 ? espera : 0));
            figuras.splash.append(p.count(desenhada) ? p.at(desenhada) : 0);
            figuras.carga.append(p.at(carregada) - figuras.splash.last());
            figuras.login.append(aoLogin);
        }
        out << "run " << run + 1 << ":";
        for (const Figuras& figuras : programas)
            out << " program " << fig(figuras.total.last()) << " ms (splash drawn " << fig(figuras.splash.last())
                << ", loaded " << fig(figuras.carga.last()) << " ms later, login drawn " << fig(figuras.login.last())
                << " ms after opening);";
        out << " bare " << fig(doSimples.last()) << " ms (splash drawn " << fig(splashSimples.last()) << ")\n";
        out.flush();
    }
    const double b = bench::mediana(doSimples);
    out << "median of " << runs << ", start to the login drawn: bare splash-then-login " << fig(b) << " ms (splash "
        << fig(bench::mediana(splashSimples)) << ")\n";
    for (const Figuras& figuras : programas) {
        const double a = bench::mediana(figuras.total);
        out << figuras.executavel << ": " << fig(a) << " ms (splash " << fig(bench::mediana(figuras.splash))
            << ", load after it " << fig(bench::mediana(figuras.carga)) << ", login "
            << fig(bench::mediana(figuras.login)) << "), ratio " << QString::number(b > 0 ? a / b : 0, 'f', 2);
        // Each run's own ratio, the bare program measured beside it: the
        // machine's drift between runs weighs less in their median.
        QList<double> razoes;
        for (qsizetype i = 0; i < figuras.total.size() && i < doSimples.size(); ++i)
            if (doSimples.at(i) > 0)
                razoes.append(figuras.total.at(i) / doSimples.at(i));
        out << ", median of the runs' ratios " << QString::number(bench::mediana(razoes), 'f', 2) << "\n";
    }
    out << "goal: 1.3 at most; " << bench::carga() << "\n";
    return 0;
}
