// The DANFE's barcode of the access key: Code-128 set C (277 modules for 44
// digits), drawn and read back by an independent reader (zbarimg) as the key.
#include "nfe/chave/ChaveAcesso.h"
#include "nfe/danfe/CodigoBarras.h"

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace tarvelune;
using namespace tarvelune::nfe;

// Each key is turned into modules, checked for length and for bars at both ends, drawn as a PNG
// and decoded by zbarimg, which must give back the same key; malformed input must be refused.
class TestCodigoBarrasNFe : public QObject {
    Q_OBJECT

private slots:
    void chaveLidaDeVolta_data()
    {
        QTest::addColumn<QString>("chave");
        QTest::newRow("demo") << "35261211222333000181550010000000011935393365";
        // Forty-four zeros check that leading zeros survive as digit pairs rather than being
        // dropped.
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
        // A Code-128 symbol begins with the start symbol's bar and ends with the stop's final bar,
        // so both ends are dark.
        QVERIFY(modulos->first() && modulos->last());

        if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty())
            QSKIP("zbarimg is installed by scripts/install-deps.sh");
        const int largura = 2;
        // Ten modules of quiet zone on each side: 277 × 2 + 2 × 20 = 594 pixels wide.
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
        // --raw prints only the decoded data, without the symbology prefix, and -q drops the
        // summary line.
        leitor.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), arquivo});
        QVERIFY(leitor.waitForFinished(30000));
        QCOMPARE(QString::fromLatin1(leitor.readAllStandardOutput()).trimmed(), chave);
    }

    void recusaOQueNaoEChave()
    {
        // Three digits, a letter and an empty string are each refused.
        QVERIFY(!modulosCodigoBarras(QStringLiteral("123")));
        QVERIFY(!modulosCodigoBarras(QStringLiteral("12a4")));
        QVERIFY(!modulosCodigoBarras(QString()));
    }
};

QTEST_MAIN(TestCodigoBarrasNFe)
#include "tst_codigobarrasnfe.moc"
