// The libraries only some work needs are mapped when that work first asks
// for them, not when a program that holds it starts: the electronic note's
// (libxml2, xmlsec, OpenSSL, zint) and libsodium (passwords).
#include "common/security/PasswordHash.h"
#include "nfe/danfe/CodigoBarras.h"

#include <QFile>
#include <QtTest>

#include <functional>

using namespace tarvelune;

namespace {

// Which of `nomes` the process has mapped.
QStringList mapeadas(const QStringList& nomes)
{
    QFile mapa(QStringLiteral("/proc/self/maps"));
    if (!mapa.open(QIODevice::ReadOnly))
        return {QStringLiteral("(/proc/self/maps ilegível)")};
    const QString texto = QString::fromLatin1(mapa.readAll());
    QStringList achadas;
    for (const QString& nome : nomes)
        if (texto.contains(nome))
            achadas.append(nome);
    return achadas;
}

} // namespace

class TestCarregamentoAdiado : public QObject {
    Q_OBJECT

private slots:
    void mapeadasQuandoPedidas()
    {
        const QStringList nfe{QStringLiteral("libxml2.so"), QStringLiteral("libxmlsec1"),
                              QStringLiteral("libcrypto.so"), QStringLiteral("libzint.so")};
        const QStringList sodium{QStringLiteral("libsodium.so")};
        QCOMPARE(mapeadas(nfe + sodium), QStringList());

        QVERIFY(nfe::modulosCodigoBarras(QStringLiteral("12")));
        QCOMPARE(mapeadas(nfe + sodium), nfe);

        const QString guardada = hashPassword(QStringLiteral("segredo"));
        QVERIFY(isPasswordHash(guardada));
        QVERIFY(verifyPassword(QStringLiteral("segredo"), guardada));
        QVERIFY(!verifyPassword(QStringLiteral("outro"), guardada));
        QCOMPARE(mapeadas(nfe + sodium), nfe + sodium);
    }
};

QTEST_GUILESS_MAIN(TestCarregamentoAdiado)
#include "tst_carregamentoadiado.moc"
