// The DANFE's barcode of the access key: Code-128 set C (277 modules for 44
// digits), drawn and read back by an independent reader (zbarimg) as the key.
#include "nfe/chave/ChaveAcesso.h"
#include "nfe/danfe/CodigoBarras.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace tarvelune;
using namespace tarvelune::nfe;

class TestCodigoBarrasNFe : public QObject {
    Q_OBJECT

private slots:
    // The note's libraries are mapped when a note's work first asks for
    // them, not when a program that holds that work starts.
    void bibliotecasSoQuandoPedidas()
    {
        const auto mapeadas = [] {
            QFile mapa(QStringLiteral("/proc/self/maps"));
            if (!mapa.open(QIODevice::ReadOnly))
                return QStringList{QStringLiteral("(/proc/self/maps ilegível)")};
            QStringList achadas;
            const QString texto = QString::fromLatin1(mapa.readAll());
            for (const char* nome : {"libxml2.so", "libxmlsec1", "libcrypto.so", "libzint.so"})
                if (texto.contains(QLatin1String(nome)))
                    achadas.append(QString::fromLatin1(nome));
            return achadas;
        };
        QCOMPARE(mapeadas(), QStringList());
        QVERIFY(modulosCodigoBarras(QStringLiteral("12")));
        QCOMPARE(mapeadas(), (QStringList{QStringLiteral("libxml2.so"), QStringLiteral("libxmlsec1"),
                                          QStringLiteral("libcrypto.so"), QStringLiteral("libzint.so")}));
    }

    void chaveLidaDeVolta_data()
    {
        QTest::addColumn<QString>("chave");
        QTest::newRow("demo") << "35261211222333000181550010000000011935393365";
        QTest::newRow("zeros à esquerda") << "00000000000000000000000000000000000000000000";
        QTest::newRow("manual") << "35080599999090910270550010000000015180051273";
    }
    void chaveLidaDeVolta()
    {
        QFETCH(QString, chave);
        const Lido<QList<bool>> modulos = modulosCodigoBarras(chave);
        QVERIFY2(modulos, qPrintable(modulos.erro()));
        // Start C, 22 pairs, the check symbol (11 modules each) and the stop (13): set C throughout.
        QCOMPARE(modulos->size(), 277);
        QVERIFY(modulos->first() && modulos->last());

        if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty())
            QSKIP("zbarimg is installed by scripts/install-deps.sh");
        const int largura = 2;
        const int margem = 10 * largura;
        QImage imagem(int(modulos->size()) * largura + 2 * margem, 80, QImage::Format_RGB32);
        imagem.fill(Qt::white);
        QPainter pintor(&imagem);
        for (qsizetype i = 0; i < modulos->size(); ++i)
            if (modulos->at(i))
                pintor.fillRect(margem + int(i) * largura, 10, largura, 60, Qt::black);
        pintor.end();
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("chave.png"));
        QVERIFY(imagem.save(arquivo));
        QProcess leitor;
        leitor.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), arquivo});
        QVERIFY(leitor.waitForFinished(30000));
        QCOMPARE(QString::fromLatin1(leitor.readAllStandardOutput()).trimmed(), chave);
    }

    void recusaOQueNaoEChave()
    {
        QVERIFY(!modulosCodigoBarras(QStringLiteral("123")));
        QVERIFY(!modulosCodigoBarras(QStringLiteral("12a4")));
        QVERIFY(!modulosCodigoBarras(QString()));
    }
};

QTEST_MAIN(TestCodigoBarrasNFe)
#include "tst_codigobarrasnfe.moc"
