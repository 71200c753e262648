// How soon the splash is on screen after the program starts, beside a bare Qt
// window started the same way and showing the same kind of content (a title
// and two labels of text, one of them bold, so that it loads its fonts as the
// splash does): the median time from starting the process to the first
// drawing of the window, over several runs of each, their ratio (goal: the
// splash within 1.3 times the bare window) and the machine's load. The program runs
// with a real company database and its configuration, so that everything it
// loads at start-up is there to be loaded.
// Usage: bench_splash [RUNS]   (under xvfb-run for a real X server; without a
// display the offscreen platform is used)
#include "support/BenchSupport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QVBoxLayout>
#include <QTemporaryDir>
#include <QTextStream>
#include <QWidget>

#include <cstdio>

using namespace tarvelune;

namespace {

const char* const kJanelaSimples = "--janela-simples";
const QByteArray kDesenhada("drawn");

// The bare window's last label: the process ends once it is drawn.
class RotuloFinal : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QLabel::paintEvent(event);
        std::fprintf(stderr, "window drawn\n");
        std::fflush(stderr);
        std::_Exit(0);
    }
};

// The bare window: a title drawn in colour and two labels, as on the splash.
class JanelaSimples : public QWidget {
public:
    JanelaSimples()
    {
        auto* titulo = new QLabel(QStringLiteral("Zedizer uv Izoz Iridoz"), this);
        titulo->setAlignment(Qt::AlignCenter);
        auto* empresa = new QLabel(QStringLiteral("Empresa Ltda"), this);
        QFont destaque = empresa->font();
        destaque.setPointSize(destaque.pointSize() + 3);
        destaque.setBold(true);
        empresa->setFont(destaque);
        auto* versao = new RotuloFinal(QStringLiteral("Versão 68"), this);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(titulo);
        layout->addWidget(empresa);
        layout->addWidget(versao);
    }
};

// Milliseconds from starting `programa` to its word that the window is drawn; -1 on failure.
double tempoAteDesenhar(const QString& programa, const QStringList& argumentos)
{
    QProcess processo;
    processo.setProcessEnvironment(bench::ambienteAbertura());
    processo.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer relogio;
    relogio.start();
    processo.start(programa, argumentos);
    QByteArray saida;
    double tempo = -1;
    while (tempo < 0 && !relogio.hasExpired(20000)) {
        const bool veio = processo.waitForReadyRead(100);
        saida += processo.readAll();
        if (saida.contains(kDesenhada))
            tempo = bench::ms(relogio);
        else if (!veio && processo.state() == QProcess::NotRunning)
            break;
    }
    if (tempo < 0)
        std::fprintf(stderr, "%s gave no sign of its window: %s\n", qPrintable(programa), saida.constData());
    processo.kill();
    processo.waitForFinished();
    return tempo;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc > 1 && qstrcmp(argv[1], kJanelaSimples) == 0) {
        QApplication application(argc, argv);
        JanelaSimples janela;
        janela.resize(440, 260);
        janela.show();
        return application.exec();
    }

    QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    const int runs = bench::execucoesPedidas(argc, argv, 11);
    QTemporaryDir pasta;
    const QString senha = QDir(pasta.path()).filePath(QStringLiteral("senha"));
    {
        QFile arquivo(senha);
        if (!arquivo.open(QIODevice::WriteOnly))
            return 1;
        arquivo.write("senha-de-teste\n");
    }
    const QString base = QDir(pasta.path()).filePath(QStringLiteral("base"));
    if (QProcess::execute(QStringLiteral(TARVELUNE_EXECUTABLE),
                          {QStringLiteral("--criar-base"), base, QStringLiteral("--empresa"), QStringLiteral("Empresa Ltda"),
                           QStringLiteral("--usuario"), QStringLiteral("admin"), QStringLiteral("--senha-arquivo"), senha})
        != 0) {
        out << "the database could not be made\n";
        return 1;
    }
    const QStringList programa{QStringLiteral("--config"), QDir(base).filePath(QStringLiteral("Zelvarin.ocx"))};

    QList<double> splash;
    QList<double> simples;
    // One of each in turn, so that both meet the same load of the machine.
    for (int run = 0; run < runs; ++run) {
        simples.append(tempoAteDesenhar(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kJanelaSimples)}));
        splash.append(tempoAteDesenhar(QStringLiteral(TARVELUNE_EXECUTABLE), programa));
    }
    const double a = bench::mediana(splash);
    const double b = bench::mediana(simples);
    out << "splash drawn: " << a << " ms (median of " << runs << ")\n";
    out << "bare Qt window drawn: " << b << " ms (median of " << runs << ")\n";
    out << "ratio: " << (b > 0 ? a / b : 0) << " (goal: 1.3 at most; " << bench::carga() << ")\n";
    return 0;
}
